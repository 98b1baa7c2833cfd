/*
 * Keeps the inputs of a drawing beside the finished layout, so that a rebuild can roll a new one
 * for the same code. Repaints reuse the stored layout and look the same until then.
 */
#include "widgets/check_code/jw_check_code.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

JWCheckCode::JWCheckCode(const QString& code, int dotCount, int width, int height, QWidget* parent)
    : QWidget(parent),
      code_(code),
      dotCount_(dotCount),
      areaWidth_(width),
      areaHeight_(height),
      painter_(JWCheckCodeLayout::build(code, dotCount, width, height)) {
  setFixedSize(sizeHint());
}

void JWCheckCode::rebuild() {
  painter_ = JWCheckCodePainter(JWCheckCodeLayout::build(code_, dotCount_, areaWidth_, areaHeight_));
  update();
}

// Four characters are measured as "8888" at 25 pixels, above the layout's largest size of 20. The
// area width is the lower limit.
QSize JWCheckCode::sizeHint() const {
  // Room for the widest possible run: as many "8" as the code has, large and heavy.
  QFont widest;
  widest.setPixelSize(kMeasureSize);
  widest.setWeight(QFont::Black);
  const qreal run = QFontMetricsF(widest).horizontalAdvance(QString(code_.size(), QLatin1Char('8')));
  return QSize(qMax(areaWidth_, qCeil(run)), areaHeight_);
}

void JWCheckCode::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter);
}

/*
 * Paints a label and a value box straight from options_, with no child widgets. The size is fixed
 * once in the constructor from the column widths; setValue and setColors change only what is
 * painted and ask for a repaint. boxRect() gives the box's place to both the painting and the
 * callers.
 */
#include "widgets/form/field_disable_page.h"

#include "common/style_text.h"
#include "widgets/style/text_fitting.h"

#include <QFontMetrics>
#include <QPainter>

FieldDisablePage::FieldDisablePage(FieldDisableOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  // With the default options the row is 20 + 80 + 260 = 360 pixels wide and the box starts at x =
  // 100.
  setFixedSize(kLeading + options_.titleWidth + options_.fieldWidth, options_.height);
  // Clicks go through to the widget beneath, as if the row were not there.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void FieldDisablePage::setValue(const QString& value) {
  if (value == options_.value) return;
  options_.value = value;
  update();
}

void FieldDisablePage::setColors(const QColor& title, const QColor& value, const QColor& border) {
  options_.titleColor = title;
  options_.valueColor = value;
  options_.borderColor = border;
  update();
}

QRect FieldDisablePage::boxRect() const {
  return QRect(kLeading + options_.titleWidth, 0, options_.fieldWidth, options_.height);
}

void FieldDisablePage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A long translated label shrinks a little (not below the smallest size a
  // shrunk text takes) before it is cut.
  painter.setFont(TextFitting::shrunk(StyleText::pixelFont(kFontPixels), options_.title, options_.titleWidth));
  painter.setPen(options_.titleColor);
  painter.drawText(QRect(kLeading, 0, options_.titleWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(options_.title, Qt::ElideRight, options_.titleWidth));
  // Back to the full size: the font shrunk for the label must not carry over to the value, whose
  // ellipsis is measured with the painter's current font.
  painter.setFont(StyleText::pixelFont(kFontPixels));
  // The half pixel puts the 1-pixel border on pixel centres, inside the widget's edge.
  const QRectF box = QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(options_.showBorder ? QPen(options_.borderColor, 1) : QPen(Qt::transparent));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, kRadius, kRadius);
  const QRect text = boxRect().adjusted(kTextLeading, 0, -kTextTrailing, 0);
  painter.setPen(options_.valueColor);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(options_.value, Qt::ElideRight, text.width()));
}

#include "pages/mine/pc/account/shrink_to_fit_label.h"

#include "pages/mine/pc/mine_widgets.h"

#include <QFontMetrics>
#include <QPainter>

ShrinkToFitLabel::ShrinkToFitLabel(int largest, int smallest, QWidget* parent)
    : QWidget(parent), largest_(largest), smallest_(smallest) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setFixedHeight(QFontMetrics(MineWidgets::pixelFont(largest_)).height());
}

bool ShrinkToFitLabel::setText(const QString& text) {
  if (text == text_) return false;
  text_ = text;
  update();
  return true;
}

void ShrinkToFitLabel::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
}

int ShrinkToFitLabel::fittedPixels() {
  const quint64 key = (quint64(quint32(width())) << 32) | quint32(text_.size());
  const auto cached = fitted_.constFind(key);
  if (cached != fitted_.constEnd()) return *cached;
  int pixels = largest_;
  while (pixels > smallest_ && QFontMetrics(MineWidgets::pixelFont(pixels)).horizontalAdvance(text_) > width())
    --pixels;
  fitted_.insert(key, pixels);
  return pixels;
}

QSize ShrinkToFitLabel::sizeHint() const {
  return QSize(QFontMetrics(MineWidgets::pixelFont(largest_)).horizontalAdvance(text_), height());
}

void ShrinkToFitLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(color_);
  painter.setFont(MineWidgets::pixelFont(fittedPixels()));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

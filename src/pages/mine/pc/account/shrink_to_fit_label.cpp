#include "pages/mine/pc/account/shrink_to_fit_label.h"

#include "pages/mine/pc/mine_widgets.h"
#include "widgets/style/eliding.h"
#include "widgets/style/text_fitting.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

ShrinkToFitLabel::ShrinkToFitLabel(int largest, QWidget* parent) : QWidget(parent), largest_(largest) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setFixedHeight(QFontMetrics(MineWidgets::pixelFont(largest_)).height());
  Eliding::mark(this);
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

void ShrinkToFitLabel::fit() {
  if (fittedWidth_ == width() && fittedText_ == text_) return;
  fittedWidth_ = width();
  fittedText_ = text_;
  fittedFont_ = TextFitting::shrunk(MineWidgets::pixelFont(largest_), text_, width());
  shown_ = QFontMetrics(fittedFont_).elidedText(text_, Qt::ElideRight, width());
  setToolTip(shown_ == text_ ? QString() : text_);
}

int ShrinkToFitLabel::fittedPixels() {
  fit();
  return fittedFont_.pixelSize();
}

QString ShrinkToFitLabel::shownText() {
  fit();
  return shown_;
}

QSize ShrinkToFitLabel::sizeHint() const {
  return QSize(QFontMetrics(MineWidgets::pixelFont(largest_)).horizontalAdvance(text_), height());
}

bool ShrinkToFitLabel::event(QEvent* event) {
  // The tooltip follows the text and width the label was last painted at;
  // a hover before any paint finds it worked out too.
  if (event->type() == QEvent::ToolTip) fit();
  return QWidget::event(event);
}

void ShrinkToFitLabel::paintEvent(QPaintEvent*) {
  fit();
  QPainter painter(this);
  painter.setPen(color_);
  painter.setFont(fittedFont_);
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown_);
}

/*
 * Shows one line of text at the largest font size that fits its width, starting from `largest_`.
 * Painting, the tooltip and the two query methods go through fit(), so they agree on the same
 * fitted line.
 */
#include "pages/mine/pc/account/shrink_to_fit_label.h"

#include "pages/mine/pc/mine_widgets.h"
#include "widgets/style/eliding.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

ShrinkToFitLabel::ShrinkToFitLabel(int largest, QWidget* parent) : QWidget(parent), largest_(largest) {
  // The ignored width lets the layout make the label narrower than its text. The height is fixed
  // for the largest font, so a shrunk figure doesn't move the rows.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setFixedHeight(QFontMetrics(MineWidgets::pixelFont(largest_)).height());
  Eliding::mark(this);
}

bool ShrinkToFitLabel::setText(const QString& text) {
  // The result feeds the count of changed texts, so an equal text must answer false.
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

const TextFitting::Line& ShrinkToFitLabel::fit() {
  const TextFitting::Line& line = fitted_.of(MineWidgets::pixelFont(largest_), text_, width());
  const QString tip = line.cut ? text_ : QString();
  if (toolTip() != tip) setToolTip(tip);
  return line;
}

int ShrinkToFitLabel::fittedPixels() { return fit().font.pixelSize(); }

QString ShrinkToFitLabel::shownText() { return fit().shown; }

// The width is that of the text before shrinking.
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
  const TextFitting::Line& line = fit();
  QPainter painter(this);
  painter.setPen(color_);
  painter.setFont(line.font);
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, line.shown);
}

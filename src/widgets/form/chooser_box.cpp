/*
 * Draws a framed, elided text with a chevron and reports taps on it. The look, the width, the font
 * and the enabled state together decide what fits, so a change of one of them leads back to
 * updateTip(), which keeps the tooltip in step with the text that paintEvent draws. Both take that
 * text from shownText().
 */
#include "widgets/form/chooser_box.h"

#include "widgets/overlay/safe_call.h"
#include "widgets/style/eliding.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ChooserBox::ChooserBox(Look look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {
  applyFontSize();
  Eliding::mark(this);
  updateTip();
}

void ChooserBox::setLook(Look look) {
  look_ = std::move(look);
  // A look of another size (one per language) takes its size too.
  applyFontSize();
  // Needed even when the font size stays the same, since the new text may fit where the old one
  // was cut.
  updateTip();
  update();
}

void ChooserBox::applyFontSize() {
  QFont font = this->font();
  font.setPixelSize(look_.fontSize);
  setFont(font);
}

// An empty tooltip removes the old one, so a text that fits again shows none.
void ChooserBox::updateTip() { setToolTip(shownText() == look_.text ? QString() : look_.text); }

void ChooserBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateTip();
}

void ChooserBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The chevron comes and goes with the enabled state and takes its room from the text.
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) updateTip();
}

// At a width of 200 the text gets 165 pixels while enabled (200 - 10 - 5 - 20) and 185 while
// disabled.
int ChooserBox::textWidth() const { return width() - kLeading - kTrailing - (showsChevron() ? kChevronSize : 0); }

QString ChooserBox::shownText() const { return fontMetrics().elidedText(look_.text, Qt::ElideRight, textWidth()); }

void ChooserBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(look_.borderColor, kBorderWidth));
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on its path, so half its width of inset keeps the whole stroke inside the
  // widget.
  const qreal half = kBorderWidth / 2.0;
  painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), kRadius, kRadius);

  painter.setPen(look_.textColor);
  painter.drawText(QRect(kLeading, 0, textWidth(), height()), Qt::AlignLeft | Qt::AlignVCenter, shownText());

  if (!showsChevron()) return;
  const QRectF chevron(width() - kTrailing - kChevronSize, (height() - kChevronSize) / 2.0, kChevronSize, kChevronSize);
  QPainterPath path;
  // In its 20-pixel square the chevron runs from (6, 8) down to (10, 12) and up to (14, 8).
  path.moveTo(chevron.left() + chevron.width() * 0.3, chevron.top() + chevron.height() * 0.4);
  path.lineTo(chevron.center().x(), chevron.top() + chevron.height() * 0.6);
  path.lineTo(chevron.right() - chevron.width() * 0.3, chevron.top() + chevron.height() * 0.4);
  painter.setPen(QPen(look_.chevronColor, kChevronStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
}

void ChooserBox::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // A press that is dragged out of the box and released there counts as no tap.
  if (isEnabled() && rect().contains(event->position().toPoint())) safeCall(onTap_, "chooser tap");
}

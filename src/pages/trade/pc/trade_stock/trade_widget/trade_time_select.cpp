/*
 * Paints a label and two bordered time boxes joined by a dash, and reports which box was clicked.
 * The setters keep the whole strings in params_ and call layoutTexts, which fills the texts and
 * positions that paintEvent draws. startBox and endBox give the geometry that layout, painting,
 * tooltips and clicks share.
 */
#include "pages/trade/pc/trade_stock/trade_widget/trade_time_select.h"

#include "common/style_text.h"
#include "common/theme_colors.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/eliding.h"
#include "widgets/style/text_fitting.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

#include <tuple>

TradeTimeSelect::TradeTimeSelect(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setFont(StyleText::pixelFont(params_.fontSize));
  setFixedHeight(params_.height);
  // right() is the last pixel inside the box, so one more gives the width that holds the whole
  // row.
  setMinimumWidth(endBox().right() + 1);
  for (QStaticText* text : {&label_, &start_, &end_}) text->setTextFormat(Qt::PlainText);
  // A text cut to its box shows whole on hover.
  Eliding::mark(this);
  layoutTexts();
}

QRect TradeTimeSelect::startBox() const {
  return QRect(params_.gap + params_.labelWidth, 0, params_.boxWidth, params_.height);
}

QRect TradeTimeSelect::endBox() const {
  // With a gap of 10, a label of 60 and boxes of 100, the start box covers 70 to 169; right() + 1
  // is 170, and the dash's width follows before this box.
  return QRect(startBox().right() + 1 + EntryMetrics::kTimeDashWidth, 0, params_.boxWidth, params_.height);
}

void TradeTimeSelect::setTimes(const QString& startText, const QString& endText) {
  params_.startText = startText;
  params_.endText = endText;
  layoutTexts();
  update();
}

void TradeTimeSelect::setLabel(const QString& label) {
  params_.label = label;
  layoutTexts();
  update();
}

void TradeTimeSelect::layoutTexts() {
  const auto place = [&](QStaticText& text, const QString& value, qreal left, qreal room, QPointF& pos,
                         const QFont& font) {
    // Only the shown text is cut; the value in params_ stays whole for the tooltip.
    text.setText(QFontMetricsF(font).elidedText(value, Qt::ElideRight, room));
    text.prepare(QTransform(), font);
    pos = QPointF(left, (params_.height - text.size().height()) / 2);
  };
  const qreal labelRoom = params_.labelWidth - TextFitting::kLabelGap;
  // The label is shrunk first and cut only if it is still too wide. The times keep the widget's
  // font.
  labelFont_ = TextFitting::shrunk(font(), params_.label, labelRoom);
  place(label_, params_.label, params_.gap, labelRoom, labelPos_, labelFont_);
  const qreal room = params_.boxWidth - 2 * EntryMetrics::kTimeTextInset;
  place(start_, params_.startText, startBox().left() + EntryMetrics::kTimeTextInset, room, startPos_, font());
  place(end_, params_.endText, endBox().left() + EntryMetrics::kTimeTextInset, room, endPos_, font());
}

bool TradeTimeSelect::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QRect labelBox(params_.gap, 0, params_.labelWidth, params_.height);
  QString whole;
  // A shown text that differs from its stored value must have been cut, so no separate flag is
  // kept. Over a text that fits, whole stays empty.
  for (const auto& [box, text, value] :
       {std::tuple{labelBox, &label_, &params_.label}, std::tuple{startBox(), &start_, &params_.startText},
        std::tuple{endBox(), &end_, &params_.endText}})
    if (box.contains(help->pos()) && text->text() != *value) whole = *value;
  Eliding::showWholeText(*help, whole, this);
  return true;
}

void TradeTimeSelect::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter p(this);
  // The label was prepared with this font, so it has to be set before drawing; the times need
  // font() again.
  p.setFont(labelFont_);
  p.setPen(colors.textSecondary);
  p.drawStaticText(labelPos_, label_);
  p.setFont(font());
  p.setPen(QPen(colors.inputBorder, EntryMetrics::kBorderWidth));
  p.setBrush(Qt::NoBrush);
  // The half-pixel inset puts a 1-px pen on pixel centres, which keeps the border inside the box.
  for (const QRect& box : {startBox(), endBox()}) p.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
  // The dash between the boxes.
  const qreal mid = startBox().right() + 1 + EntryMetrics::kTimeDashWidth / 2.0;
  const qreal y = params_.height / 2.0;
  p.setPen(QPen(colors.textSecondary, EntryMetrics::kBorderWidth));
  p.drawLine(QPointF(mid - EntryMetrics::kTimeDashLength / 2.0, y),
             QPointF(mid + EntryMetrics::kTimeDashLength / 2.0, y));
  p.setPen(colors.textPrimary);
  p.drawStaticText(startPos_, start_);
  p.drawStaticText(endPos_, end_);
}

void TradeTimeSelect::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  // The start box reports 0 and the end box 1; a click on the label or the dash reports nothing.
  if (startBox().contains(at))
    safeCall(params_.onTap, "time row", 0);
  else if (endBox().contains(at))
    safeCall(params_.onTap, "time row", 1);
}

#include "pages/trade/pc/trade_stock/trade_widget/trade_time_select.h"

#include "common/style_text.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_text_fit.h"
#include "widgets/overlay/safe_call.h"

#include <QMouseEvent>
#include <QPainter>

TradeTimeSelect::TradeTimeSelect(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setFont(StyleText::pixelFont(params_.fontSize));
  setFixedHeight(params_.height);
  setMinimumWidth(endBox().right() + 1);
  for (QStaticText* text : {&label_, &start_, &end_}) text->setTextFormat(Qt::PlainText);
  layoutTexts();
}

QRect TradeTimeSelect::startBox() const {
  return QRect(params_.gap + params_.labelWidth, 0, params_.boxWidth, params_.height);
}

QRect TradeTimeSelect::endBox() const {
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
    text.setText(QFontMetricsF(font).elidedText(value, Qt::ElideRight, room));
    text.prepare(QTransform(), font);
    pos = QPointF(left, (params_.height - text.size().height()) / 2);
  };
  labelFont_ = EntryTextFit::fitted(font(), params_.label, params_.labelWidth);
  place(label_, params_.label, params_.gap, params_.labelWidth, labelPos_, labelFont_);
  const qreal room = params_.boxWidth - 2 * EntryMetrics::kTimeTextInset;
  place(start_, params_.startText, startBox().left() + EntryMetrics::kTimeTextInset, room, startPos_, font());
  place(end_, params_.endText, endBox().left() + EntryMetrics::kTimeTextInset, room, endPos_, font());
}

void TradeTimeSelect::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter p(this);
  p.setFont(labelFont_);
  p.setPen(colors.textSecondary);
  p.drawStaticText(labelPos_, label_);
  p.setFont(font());
  p.setPen(QPen(colors.inputBorder, EntryMetrics::kBorderWidth));
  p.setBrush(Qt::NoBrush);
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
  if (startBox().contains(at))
    safeCall(params_.onTap, "time row", 0);
  else if (endBox().contains(at))
    safeCall(params_.onTap, "time row", 1);
}

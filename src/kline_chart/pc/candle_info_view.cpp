/*
 * Shows one candle's figures as a column of label and value pairs. setCandle works out texts and
 * colours once and stores them as rows, and paintEvent only draws what is stored. The view keeps a
 * pointer to the style it was given, so that style has to outlive its use here; the
 * ChartStyle::forTheme objects do.
 */
#include "kline_chart/pc/candle_info_view.h"

#include <QPainter>

#include "kline_chart/pc/chart_paint_kit.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/chart_text.h"
#include "utils/translation/texts.h"

namespace {

constexpr double kInset = 10;
constexpr double kRowGap = 4;

}  // namespace

CandleInfoView::CandleInfoView(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  // Without this the pane below would get a leave event as soon as the pointer crossed the box.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // It fills its box on every paint: what lies under it (the cross-hair's
  // lines) is hidden, not drawn first. The price mark keeps clear of it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CandleInfoView::setCandle(const std::optional<KLineInfo>& candle, int decimals, double preClose,
                               const ChartStyle& style) {
  style_ = &style;
  // No candle empties the rows, and the next paint shows the bare background.
  rows_ = candle ? buildRows(*candle, decimals, preClose, style) : QList<Row>();
  update();
}

QColor CandleInfoView::getColor(double value, double preClose, const ChartStyle& style) {
  // A previous close of 0 means there is nothing to compare with, so the price gets the flat
  // colour; getRiseNumColor uses the text colour in that case.
  if (preClose == 0) return style.flat;
  if (value > preClose) return style.rise;
  if (value < preClose) return style.fall;
  return style.text;
}

QString CandleInfoView::getRiseNum(const KLineInfo& candle, double preClose, int decimals) {
  if (preClose == 0) return QStringLiteral("0.00");
  return ChartText::signedFixed(candle.close - preClose, decimals);
}

QString CandleInfoView::getRisePercent(const KLineInfo& candle, double preClose) {
  const double change = candle.close - preClose;
  // The zero test also guards the division below. With a close of 10.5 against 10, the change of
  // 0.5 gives "+5.00%".
  if (preClose == 0 || change == 0) return QStringLiteral("0.00%");
  return ChartText::signedFixed(change / preClose * 100, 2) + QStringLiteral("%");
}

QColor CandleInfoView::getRiseNumColor(const KLineInfo& candle, double preClose, const ChartStyle& style) {
  const double change = candle.close - preClose;
  if (preClose != 0 && change > 0) return style.rise;
  if (preClose != 0 && change < 0) return style.fall;
  return style.text;
}

QList<CandleInfoView::Row> CandleInfoView::buildRows(const KLineInfo& candle, int decimals, double preClose,
                                                     const ChartStyle& style) {
  const auto label = [](const char* key) { return Texts::tr(QString::fromUtf8(key)) + QStringLiteral("："); };
  const auto price = [&](const char* key, double value) {
    return Row{label(key), ChartText::fixed(value, decimals), getColor(value, preClose, style)};
  };
  const QColor changeColor = getRiseNumColor(candle, preClose, style);
  return {price("开盘", candle.open),
          price("收盘", candle.close),
          price("最高", candle.high),
          price("最低", candle.low),
          Row{label("涨跌"), getRiseNum(candle, preClose, decimals), changeColor},
          Row{label("涨跌幅"), getRisePercent(candle, preClose), changeColor}};
}

void CandleInfoView::paintEvent(QPaintEvent*) {
  if (!style_) return;
  const ChartStyle& style = *style_;
  QPainter painter(this);
  // Qt does not erase an opaque widget before painting, so this fill has to cover the whole box.
  painter.fillRect(rect(), style.infoBackground);
  const QFontMetricsF& metrics = style.legendMetrics;
  double y = kInset;
  for (const Row& row : rows_) {
    ChartPaintKit::drawText(painter, style.legendFont, style.text, QPointF(kInset, y), row.label);
    // Each value starts where its own label ends, so values after labels of different widths do
    // not line up.
    const double valueX = kInset + metrics.horizontalAdvance(row.label);
    ChartPaintKit::drawText(painter, style.legendFont, row.valueColor, QPointF(valueX, y), row.value);
    y += metrics.height() + kRowGap;
  }
}

/*
 * Turns a security or a tick into the strings and tones that the stock detail's views show. The
 * heads and both statistics columns go through the same small helpers, which accept a null
 * security and answer "--" for it. Tones are only names for colours here; the view picks the
 * colour itself. No state is kept, so each call depends on its arguments and, for translated
 * texts, on the language.
 */
#include "pages/stock/stock_texts.h"

#include "services/bean/market/stock_detail_info.h"
#include "services/bean/market/stock_info.h"
#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

#include <optional>

namespace StockTexts {
namespace {

const QString kNoValue = QStringLiteral("--");

// The sign comes from riseNum alone, so price, change and percent agree in colour. A riseNum of
// -0.5 gives Fall, while 0 and a missing security both give Flat.
Tone stockSignTone(const StockInfo* stock) {
  if (!stock || stock->riseNum == 0) return Tone::Flat;
  return stock->riseNum > 0 ? Tone::Rise : Tone::Fall;
}

// Unlike priceOrNone this formats a 0 as a number, which a change of 0 needs.
QString price(const StockInfo* stock, double value, int decimals) {
  return stock ? DecimalText::fixed(value, decimals) : kNoValue;
}

// A price that reads 0 before the first trade shows "--".
QString priceOrNone(const StockInfo* stock, double value, int decimals) {
  return stock && value != 0 ? DecimalText::fixed(value, decimals) : kNoValue;
}

// The value is taken as a percentage already and is not scaled: 1.5 reads "1.50%". The test is for
// presence, so an optional that holds 0 is still shown as a figure and only an empty one gives
// "--".
template <class T>
QString percentOf(const StockInfo* stock, const std::optional<T>& value) {
  return stock && value ? DecimalText::fixed(static_cast<double>(*value), 2) + u'%' : kNoValue;
}

template <class T>
QString bigOf(const StockInfo* stock, const std::optional<T>& value) {
  return stock && value ? QDUtils::bigNumChange(static_cast<double>(*value)) : kNoValue;
}

// Leaves risePercent empty; chartHead fills it in.
StockTexts::Head headOf(const StockInfo* stock, int decimals) {
  StockTexts::Head h;
  h.tone = stockSignTone(stock);
  h.code = stock ? stock->code : kNoValue;
  h.name = stock ? stock->name : kNoValue;
  // The argument is evaluated before price() can test for null, so it needs its own guard. The 0
  // passed without a security is never shown.
  h.lastPrice = price(stock, stock ? stock->lastPrice : 0, decimals);
  h.riseNum = price(stock, stock ? stock->riseNum : 0, decimals);
  return h;
}

}  // namespace
}  // namespace StockTexts

StockTexts::Head StockTexts::chartHead(const StockInfo* stock, int decimals) {
  Head h = headOf(stock, decimals);
  h.risePercent = (stock ? DecimalText::fixed(stock->risePercent, 2) : kNoValue) + u'%';
  return h;
}

StockTexts::Head StockTexts::quoteHead(const StockInfo* stock, int decimals) {
  // Two decimals like the chart's head: the figure as sent ("1.0763888888888788")
  // ran past the head's width.
  return chartHead(stock, decimals);
}

QString StockTexts::moneyType(const StockInfo* stock) {
  if (!stock) return kNoValue;
  return stock->moneyType.value_or(QString());
}

// A cell reads "--" for any of three reasons: no security, a price of 0 where priceOrNone is used,
// or an optional field without a value. Labels are untranslated text keys, so whoever shows them
// has to translate.
QList<StockTexts::Cell> StockTexts::statisticsLeft(const StockInfo* s, int decimals) {
  const Tone sign = stockSignTone(s);
  return {
      {QStringLiteral("最新"), price(s, s ? s->lastPrice : 0, decimals), sign},
      {QStringLiteral("当日均价"), price(s, s ? s->averagePrice : 0, decimals), Tone::Normal},
      {QStringLiteral("昨收"), price(s, s ? s->preClosingPrice : 0, decimals), Tone::Normal},
      {QStringLiteral("最高"), priceOrNone(s, s ? s->highPrice : 0, decimals), Tone::High},
      {QStringLiteral("换手率"), percentOf(s, s ? s->turnoverRatio : std::nullopt), Tone::Normal},
      {QStringLiteral("成交额"), bigOf(s, s ? s->totalTurnover : std::nullopt), Tone::Normal},
      {QStringLiteral("量比"), s && s->volRatio ? DecimalText::fixed(*s->volRatio, 2) : kNoValue, Tone::Normal},
      {QStringLiteral("委比"), percentOf(s, s ? s->entrustRate : std::nullopt), Tone::Normal},
  };
}

QList<StockTexts::Cell> StockTexts::statisticsRight(const StockInfo* s, int decimals) {
  const Tone sign = stockSignTone(s);
  return {
      {QStringLiteral("涨跌"), price(s, s ? s->riseNum : 0, decimals), sign},
      {QStringLiteral("涨跌幅"), s ? DecimalText::fixed(s->risePercent, 2) + u'%' : kNoValue, sign},
      {QStringLiteral("开盘"), priceOrNone(s, s ? s->openingPrice : 0, decimals), Tone::Normal},
      {QStringLiteral("最低"), priceOrNone(s, s ? s->lowPrice : 0, decimals), Tone::High},
      {QStringLiteral("日振幅"), percentOf(s, s ? s->amplitude : std::nullopt), Tone::Normal},
      {QStringLiteral("成交量"), s ? QDUtils::bigNumChange(static_cast<double>(s->totalQty)) : kNoValue, Tone::Normal},
      {QStringLiteral("流通股"), bigOf(s, s ? s->circulationAmount : std::nullopt), Tone::Normal},
  };
}

// Only the label and the closed text are translated; a session name is appended as it comes.
QString StockTexts::sessionText(const QString& currentSession) {
  return Texts::tr(QStringLiteral("当前场次")) +
         (currentSession.isEmpty() ? Texts::tr(QStringLiteral("不在交易时间段")) : currentSession);
}

// The time skips 11 characters and keeps 8, so "yyyy-MM-dd 09:30:15.250" reads "09:30:15"; a text
// shorter than 19 characters is kept whole.
StockTexts::TickRow StockTexts::tickRow(const StockDetailInfo& tick, int decimals, double reference) {
  TickRow row;
  // "yyyy-MM-dd HH:mm:ss…": the time of day.
  row.time = tick.time.size() >= 19 ? tick.time.mid(11, 8) : tick.time;
  row.price = DecimalText::fixed(tick.price, decimals);
  row.quantity = QDUtils::bigNumChangeNoZero(tick.num);
  // Compares the unrounded prices: with 2 decimals and a reference of 10, a tick at 10.004 is
  // still Rise although its text is rounded.
  row.tone = tick.price > reference ? Tone::Rise : tick.price < reference ? Tone::Fall : Tone::Flat;
  return row;
}

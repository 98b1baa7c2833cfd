#pragma once

#include <QList>
#include <QString>

class StockInfo;
struct StockDetailInfo;

// The texts of the stock detail's heads, statistics and tick rows, from the
// shown security (null: none) and the page's price decimals.
namespace StockTexts {

// Sign of a value for its colour: rising, unchanged (or no security), falling.
enum class Tone { Rise, Flat, Fall, Normal, High };

struct Head {
  QString code, name, lastPrice, riseNum, risePercent;
  Tone tone = Tone::Flat;
};
// The chart head: the change percent with 2 decimals.
Head chartHead(const StockInfo* stock, int decimals);
// The quote head: the change percent as its plain number text ("1.2345%",
// "2.0%"); the money type ("" before a quote, "--" without a security).
Head quoteHead(const StockInfo* stock, int decimals);
QString moneyType(const StockInfo* stock);

struct Cell {
  QString label;  // text key
  QString value;
  Tone tone = Tone::Normal;
};
// The statistics' left and right columns.
QList<Cell> statisticsLeft(const StockInfo* stock, int decimals);
QList<Cell> statisticsRight(const StockInfo* stock, int decimals);

// "当前场次" and the session, or "不在交易时间段" (translated).
QString sessionText(const QString& currentSession);

struct TickRow {
  QString time;  // HH:mm:ss
  QString price;
  QString quantity;
  Tone tone = Tone::Flat;  // against the reference price
};
TickRow tickRow(const StockDetailInfo& tick, int decimals, double reference);

}  // namespace StockTexts

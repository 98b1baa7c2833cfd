#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Seeded market data of the local broker: a few Hong Kong, US and A-share
// securities, three A-share indices, a hot plate and the market table.
// Everything is made the same way on every run.
namespace MarketDemoData {

struct Security {
  qint64 id;
  QString name;
  QString code;
  QString innerCode;
  QString marketNo;
  int type;  // 1 Hong Kong, 2 US, 3 A-share
  double lastPrice;
  double closePrice;
  int stockType;
};

const QList<Security>& securities();  // stocks, then indices, then the hot plate
std::optional<Security> byId(qint64 id);
std::optional<Security> byInnerCode(const QString& innerCode);

// Markets "101" to "106", the numeric ids as the server sends them.
QJsonArray markets();
// The main-index message (StockMarketIndexInfo).
QJsonObject mainIndex();
// One snapshot entry per known code of `codes` (joined by ",").
QJsonArray ticks(const QString& codes);
// `limit` candles, newest first (at most 500).
QJsonArray kLines(const QString& innerCode, int limit);
// The day's time-sharing text as the single element.
QJsonArray minutes(const QString& innerCode);
// Trading sessions "HH:mm-HH:mm" joined by "|".
QString tradeTime(const Security& security);
// Securities whose name, code or inner code contains `text` (any case).
QJsonArray search(const QString& text);
// One watchlist entry of a security.
QJsonObject watchlistEntry(const Security& security);

}  // namespace MarketDemoData

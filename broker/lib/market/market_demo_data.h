#pragma once

#include "universe/universe_generator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The market-wide answers of the broker, on the security master and its
// market figures at the broker's clock: the market table, the main-index
// message, the code search and watchlist entries.
namespace MarketDemoData {

// Markets "101" to "106", the numeric ids as the server sends them.
QJsonArray markets();
// The main-index message (StockMarketIndexInfo).
QJsonObject mainIndex(qint64 nowMs);
// Up to kSearchLimit securities whose name, code or inner code contains
// `text` (any case), then the server-only entries whose alias contains it.
inline constexpr int kSearchLimit = 100;
QJsonArray search(const QString& text);

// What the server's search knows besides the universe: English aliases of
// one stock of every market ("Quarry Point …"; the client's universe holds
// them by their own names only, so typing an alias finds nothing locally), a
// listing written without a market suffix and one the client's universe
// does not carry.
struct ServerSearchEntry {
  QString alias;  // what the search matches
  QString name;
  qint64 id = 0;
  int type = 0;
  QString innerCode;
  QString marketCode;
};
const QList<ServerSearchEntry>& serverSearchEntries();
// One watchlist entry of a security.
QJsonObject watchlistEntry(const UniverseRecord& security, qint64 nowMs);

}  // namespace MarketDemoData

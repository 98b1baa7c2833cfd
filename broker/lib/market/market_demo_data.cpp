/*
 * Assembles the market-wide JSON answers from the security master and from price snapshots taken
 * at the given time. indexEntry and plate are the building blocks of mainIndex, and searchHit
 * gives both kinds of search result the same shape. search goes through the universe first and
 * then through a small list of extra entries, which is built once and kept. The prices are
 * computed anew for each call.
 */
#include "market/market_demo_data.h"

#include "market/market_figures.h"
#include "universe/security_master.h"

#include <cmath>

namespace {

// Differences of doubles carry binary noise; three decimals turn a result like 0.0999999 into 0.1.
double roundThousandths(double value) { return std::round(value * 1000.0) / 1000.0; }

// The lookup is dereferenced unchecked, so this is for fixed codes that the security master must
// contain.
const UniverseRecord& known(const char* innerCode) { return *SecurityMaster::instance().byInnerCode(innerCode); }

// topStock is a stock's name, or null where none applies. The rate is a percentage of the previous
// close: 10.5 after a close of 10 gives a value of 0.5 and a rate of 5.
QJsonObject indexEntry(const UniverseRecord& s, const QJsonValue& topStock, qint64 nowMs) {
  const MarketFigures::Snapshot snap = MarketFigures::snapshot(s, nowMs);
  return QJsonObject{{"code", s.innerCode},
                     {"lastPrice", snap.last},
                     {"changeValue", roundThousandths(snap.last - snap.preClose)},
                     {"changeRate", roundThousandths((snap.last - snap.preClose) / snap.preClose * 100.0)},
                     {"topStock", topStock}};
}

// Codes the security master does not know are skipped, and count gives the stocks actually
// written, not the members asked for.
QJsonObject plate(const UniverseRecord& s, const QStringList& members, qint64 nowMs) {
  QJsonArray stocks;
  for (const QString& code : members)
    if (const UniverseRecord* member = SecurityMaster::instance().byInnerCode(code))
      stocks.append(indexEntry(*member, QJsonValue::Null, nowMs));
  return QJsonObject{
      {"id", s.id}, {"code", s.code}, {"name", s.name}, {"count", stocks.size()}, {"stockInfos", stocks}};
}

}  // namespace

namespace MarketDemoData {

QJsonArray markets() {
  // The columns are id, name, code, type and businessType. type uses the numbers that
  // MarketCalendar takes: 3 for Shanghai and Shenzhen, 1 for Hong Kong, 2 for the three US
  // exchanges.
  const QList<std::tuple<int, QString, QString, int, int>> rows = {
      {101, QStringLiteral("上海"), "SH", 3, 2},
      {102, QStringLiteral("深圳"), "SZ", 3, 2},
      {103, QStringLiteral("香港"), "HK", 1, 5},
      {104, QStringLiteral("美国交易所"), "AMEX", 2, 6},
      {105, QStringLiteral("纽约证券交易所"), "NYSE", 2, 6},
      {106, QStringLiteral("纳斯达克"), "NASDAQ", 2, 6},
  };
  QJsonArray out;
  for (const auto& [id, name, code, type, businessType] : rows)
    out.append(QJsonObject{{"id", id},
                           {"name", name},
                           {"code", code},
                           {"type", type},
                           {"businessType", businessType},
                           {"delayedState", 1}});
  return out;
}

QJsonObject mainIndex(qint64 nowMs) {
  // All three indices name the same leading stock.
  const QString leader = known("600000_XSHG").name;
  QJsonArray indices;
  for (const char* code : {"000001_XSHG", "399001_XSHE", "000300_XSHG"})
    indices.append(indexEntry(known(code), leader, nowMs));
  const UniverseRecord& hot = known("BK0001_PLATE");
  const QJsonObject hotPlate = plate(hot, {"600000_XSHG", "000001_XSHE"}, nowMs);
  // Two keys differ only in case, and JSON keeps them apart: mainplate holds the full plate with
  // its stocks, mainPlate a price entry of that plate with a top stock. hotPlate repeats the
  // content of mainplate.
  return QJsonObject{{"indexInfos", indices},
                     {"topInfos", QJsonArray{indexEntry(known("600000_XSHG"), QJsonValue::Null, nowMs)}},
                     {"mainplate", QJsonArray{hotPlate}},
                     {"mainPlate", QJsonArray{indexEntry(hot, known("000001_XSHE").name, nowMs)}},
                     {"hotPlate", QJsonArray{hotPlate}}};
}

QJsonObject searchHit(const QString& name, qint64 id, int type, const QString& innerCode, const QString& marketCode) {
  return QJsonObject{{"name", name}, {"id", id}, {"type", type}, {"innerCode", innerCode}, {"marketCode", marketCode}};
}

const QList<ServerSearchEntry>& serverSearchEntries() {
  // Built on the first call and shared from then on, so the reference stays valid and later calls
  // do not search the universe again.
  static const QList<ServerSearchEntry> entries = [] {
    QList<ServerSearchEntry> out;
    // The first trading stock of each market, by an English name.
    const QList<QPair<QString, QString>> markets = {{"101", "Bank"},     {"102", "Energy"}, {"103", "Shipping"},
                                                    {"104", "Minerals"}, {"105", "Rail"},   {"106", "Software"}};
    for (const auto& [marketNo, word] : markets) {
      for (const UniverseRecord& s : SecurityMaster::instance().all()) {
        // The market is compared by its number as text, and a stock must have state 1 to be
        // chosen.
        if (s.kind != UniverseRecord::Kind::Stock || s.marketNo != marketNo || s.state != 1) continue;
        // Only the alias is new; name, id and codes are the stock's own, so a hit leads to a
        // security the universe holds.
        out.append({QStringLiteral("Quarry Point ") + word, s.name, s.id, s.type, s.innerCode, s.marketNo});
        // One stock per market is enough. A market with no matching stock simply adds no entry.
        break;
      }
    }
    // A listing the server writes without a market suffix, and one the
    // client's universe does not carry at all.
    out.append({QStringLiteral("Quarry Point Trust Units"), QStringLiteral("Quarry Point Trust Units"), 990001, 2,
                QStringLiteral("QPTU"), QStringLiteral("105")});
    out.append({QStringLiteral("Quarry Point Rights"), QStringLiteral("采石角配股权"), 990002, 3,
                QStringLiteral("QPR001_XSHG"), QStringLiteral("101")});
    return out;
  }();
  return entries;
}

QJsonArray search(const QString& text) {
  QJsonArray out;
  const QString needle = text.trimmed();
  // Every string contains the empty one, so blank input would otherwise match the whole universe.
  if (needle.isEmpty()) return out;
  for (const UniverseRecord& s : SecurityMaster::instance().all()) {
    // The limit covers both loops together: after 97 universe hits at most 3 aliases follow, and
    // after 100 none.
    if (out.size() >= kSearchLimit) break;
    // Plates are never offered as hits; other kinds, indices included, are.
    if (s.kind == UniverseRecord::Kind::Plate) continue;
    if (!s.name.contains(needle, Qt::CaseInsensitive) && !s.code.contains(needle, Qt::CaseInsensitive) &&
        !s.innerCode.contains(needle, Qt::CaseInsensitive))
      continue;
    out.append(searchHit(s.name, s.id, s.type, s.innerCode, s.marketNo));
  }
  // Only the alias is compared here, and hits are not checked against the first loop, so text that
  // fits both a stock's own fields and its alias lists it twice.
  for (const ServerSearchEntry& e : serverSearchEntries()) {
    if (out.size() >= kSearchLimit) break;
    if (e.alias.contains(needle, Qt::CaseInsensitive))
      out.append(searchHit(e.name, e.id, e.type, e.innerCode, e.marketCode));
  }
  return out;
}

QJsonObject watchlistEntry(const UniverseRecord& s, qint64 nowMs) {
  const MarketFigures::Snapshot snap = MarketFigures::snapshot(s, nowMs);
  // closePrice is cut down to a whole number, so 10.87 is sent as 10, while riseNum and
  // risePercent use the exact close. state is fixed at 1 whatever the record holds, and stockType
  // stays present as null when the record has none.
  return QJsonObject{{"id", s.id},
                     {"name", s.name},
                     {"code", s.code},
                     {"innerCode", s.innerCode},
                     {"marketNo", s.marketNo},
                     {"type", s.type},
                     {"lastPrice", snap.last},
                     {"closePrice", qint64(std::floor(snap.preClose))},
                     {"riseNum", roundThousandths(snap.last - snap.preClose)},
                     {"risePercent", roundThousandths((snap.last - snap.preClose) / snap.preClose * 100.0)},
                     {"state", 1},
                     {"modifyTime", nowMs},
                     {"stockType", s.stockTypeNull ? QJsonValue() : QJsonValue(s.stockType)}};
}

}  // namespace MarketDemoData

/*
 * Builds the starting watchlist from a few fixed codes followed by stocks picked by property from
 * the end of the universe, and hands the same list to every user but the one who starts empty.
 */
#include "market/watchlist_seed.h"

#include "universe/security_master.h"

#include <functional>

namespace {

// The last stock of the universe that `wanted` accepts, once (from the end,
// away from the low codes other demo records use).
void appendLast(QList<qint64>& ids, const std::function<bool(const UniverseRecord&)>& wanted) {
  const QList<UniverseRecord>& all = SecurityMaster::instance().all();
  for (auto it = all.crbegin(); it != all.crend(); ++it) {
    const UniverseRecord& r = *it;
    // Ids already chosen are passed over, so each call adds a different stock, or nothing when
    // none fits.
    if (r.kind != UniverseRecord::Kind::Stock || ids.contains(r.id) || !wanted(r)) continue;
    ids << r.id;
    return;
  }
}

QList<qint64> seededWatchlistIds() {
  QList<qint64> ids;
  const SecurityMaster& master = SecurityMaster::instance();
  for (const char* code : {"00700_XHKG", "00005_XHKG", "600000_XSHG", "000001_XSHE", "600519_XSHG"})
    if (const UniverseRecord* r = master.byInnerCode(QString::fromLatin1(code))) ids << r->id;
  appendLast(ids, [](const UniverseRecord& r) { return r.tradeState == 1; });
  appendLast(ids, [](const UniverseRecord& r) { return !r.stockTypeNull && r.stockType == 6; });
  for (const char* market : {"104", "105", "106"})
    appendLast(ids, [market](const UniverseRecord& r) { return r.marketNo == QLatin1String(market); });
  return ids;
}

}  // namespace

QList<qint64> WatchlistSeed::idsFor(qint64 uid) {
  if (uid == kEmptyCustomer) return {};
  // Built once, on the first call that gets here, and then reused, so the universe must be ready
  // by then; later changes to it do not alter the seed.
  static const QList<qint64> seeded = seededWatchlistIds();
  return seeded;
}

#include "pages/splash/universe_builder.h"

#include "utils/pinyin/pinyin_key.h"

#include <QHash>

#include <memory>

namespace {

// The delivery's lists, kept whole when the maps share the records in them
// (the first delivery); null when each record filed is moved out of them.
using KeptBlocks = std::shared_ptr<QList<StockIndexInfo>>;

// The record as the maps hold it: in place in the kept lists, or moved out
// into a record of its own.
StockRef share(const KeptBlocks& kept, StockInfo& record) {
  if (kept) return StockRef(kept, &record);
  return std::make_shared<StockInfo>(std::move(record));
}

// Fills the slots the record won with one shared copy of it.
void fill(const StockRef& stock, std::initializer_list<StockRef*> targets) {
  for (StockRef* slot : targets)
    if (slot) *slot = stock;
}

void addSecurity(UniverseMaps& maps, StockInfo& record, const KeptBlocks& kept) {
  if (record.state != 1) return;
  const QString& key = record.innerCode;
  InsertionOrderedMap<StockRef>* typed = UniverseBuilder::typeMap(maps, record.type);
  InsertionOrderedMap<StockRef>* market = UniverseBuilder::marketMap(maps, record.marketNo);
  StockRef* all = maps.stockListMaps.claim(key);
  StockRef* ofType = typed ? typed->claim(key) : nullptr;
  StockRef* ofMarket = market ? market->claim(key) : nullptr;
  // The search key is the costly part: skip it when no map takes the record.
  if (!all && !ofType && !ofMarket) return;
  const StockRef stock = share(kept, record);
  stock->entryKind = StockInfo::Security;
  stock->pinyinKey = PinyinKey::of(stock->name);
  fill(stock, {all, ofType, ofMarket});
}

void addOther(UniverseMaps& maps, StockInfo& record, int kind, InsertionOrderedMap<StockRef>& own,
              const KeptBlocks& kept) {
  StockRef* all = maps.stockListMaps.claim(record.innerCode);
  StockRef* ofKind = own.claim(record.innerCode);
  if (!all && !ofKind) return;
  const StockRef stock = share(kept, record);
  stock->entryKind = kind;
  fill(stock, {all, ofKind});
}

}  // namespace

InsertionOrderedMap<StockRef>* UniverseBuilder::typeMap(UniverseMaps& maps, int type) {
  switch (type) {
    case 1: return &maps.hkStockListMaps;
    case 2: return &maps.usStockListMaps;
    case 3: return &maps.hsStockListMaps;
    default: return nullptr;
  }
}

InsertionOrderedMap<StockRef>* UniverseBuilder::marketMap(UniverseMaps& maps, const QString& marketNo) {
  // "103" (Hong Kong) has no market map of its own.
  if (marketNo == QLatin1String("101")) return &maps.hStockListMaps;
  if (marketNo == QLatin1String("102")) return &maps.sStockListMaps;
  if (marketNo == QLatin1String("104")) return &maps.mStockListMaps;
  if (marketNo == QLatin1String("105")) return &maps.nyStockListMaps;
  if (marketNo == QLatin1String("106")) return &maps.naStockListMaps;
  return nullptr;
}

void UniverseBuilder::build(UniverseMaps& maps, QList<StockIndexInfo>&& blocks) {
  const bool first = maps.stockListMaps.isEmpty();
  if (first) {
    // The first delivery fills the maps: size each once instead of growing
    // it through a dozen rehashes.
    qsizetype entries = 0;
    QHash<InsertionOrderedMap<StockRef>*, qsizetype> securities;
    for (const StockIndexInfo& block : blocks) {
      entries += block.stockList.size() + block.stockIndexList.size() + block.hotPlateList.size();
      for (const StockInfo& record : block.stockList) {
        if (record.state != 1) continue;
        if (auto* typed = typeMap(maps, record.type)) ++securities[typed];
        if (auto* market = marketMap(maps, record.marketNo)) ++securities[market];
      }
    }
    maps.stockListMaps.reserve(entries);
    for (auto it = securities.cbegin(); it != securities.cend(); ++it)
      if (it.key()->isEmpty()) it.key()->reserve(it.value());
  }
  // The first delivery fills the maps with nearly every record it holds:
  // the records stay where the decoding put them, side by side in their
  // lists, and the maps share the lists. That is one allocation and one
  // copy fewer per record and tens of MB fewer pages touched at start-up. A
  // later delivery adds few records: they are moved out, so that its lists
  // can go.
  const KeptBlocks kept = first ? std::make_shared<QList<StockIndexInfo>>(std::move(blocks)) : nullptr;
  for (StockIndexInfo& block : kept ? *kept : blocks) {
    block.plateList = {};  // not read; kept lists would hold it for nothing
    for (StockInfo& record : block.stockList) addSecurity(maps, record, kept);
    for (StockInfo& record : block.stockIndexList)
      addOther(maps, record, StockInfo::Index, maps.stockIndexListMaps, kept);
    for (StockInfo& record : block.hotPlateList) addOther(maps, record, StockInfo::Plate, maps.hotPlateListMaps, kept);
  }
}

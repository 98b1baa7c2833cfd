#include "pages/splash/universe_builder.h"

#include "utils/pinyin/pinyin_key.h"

namespace {

// Fills the slots the record won with one shared copy of it.
void fill(StockRef stock, std::initializer_list<StockRef*> targets) {
  for (StockRef* slot : targets)
    if (slot) *slot = stock;
}

void addSecurity(SplashState& state, StockInfo& record) {
  if (record.state != 1) return;
  const QString& key = record.innerCode;
  InsertionOrderedMap<StockRef>* typed = UniverseBuilder::typeMap(state, record.type);
  InsertionOrderedMap<StockRef>* market = UniverseBuilder::marketMap(state, record.marketNo);
  StockRef* all = state.stockListMaps.claim(key);
  StockRef* ofType = typed ? typed->claim(key) : nullptr;
  StockRef* ofMarket = market ? market->claim(key) : nullptr;
  // The search key is the costly part: skip it when no map takes the record.
  if (!all && !ofType && !ofMarket) return;
  auto stock = std::make_shared<StockInfo>(std::move(record));
  stock->entryKind = StockInfo::Security;
  stock->pinyinKey = PinyinKey::of(stock->name);
  fill(std::move(stock), {all, ofType, ofMarket});
}

void addOther(SplashState& state, StockInfo& record, int kind, InsertionOrderedMap<StockRef>& own) {
  StockRef* all = state.stockListMaps.claim(record.innerCode);
  StockRef* ofKind = own.claim(record.innerCode);
  if (!all && !ofKind) return;
  auto stock = std::make_shared<StockInfo>(std::move(record));
  stock->entryKind = kind;
  fill(std::move(stock), {all, ofKind});
}

}  // namespace

InsertionOrderedMap<StockRef>* UniverseBuilder::typeMap(SplashState& state, int type) {
  switch (type) {
    case 1: return &state.hkStockListMaps;
    case 2: return &state.usStockListMaps;
    case 3: return &state.hsStockListMaps;
    default: return nullptr;
  }
}

InsertionOrderedMap<StockRef>* UniverseBuilder::marketMap(SplashState& state, const QString& marketNo) {
  // "103" (Hong Kong) has no market map of its own.
  if (marketNo == QLatin1String("101")) return &state.hStockListMaps;
  if (marketNo == QLatin1String("102")) return &state.sStockListMaps;
  if (marketNo == QLatin1String("104")) return &state.mStockListMaps;
  if (marketNo == QLatin1String("105")) return &state.nyStockListMaps;
  if (marketNo == QLatin1String("106")) return &state.naStockListMaps;
  return nullptr;
}

void UniverseBuilder::build(SplashState& state, QList<StockIndexInfo>&& blocks) {
  if (state.stockListMaps.isEmpty()) {
    // The first delivery fills the universe map: size it once instead of
    // growing it through a dozen rehashes.
    qsizetype entries = 0;
    for (const StockIndexInfo& block : blocks)
      entries += block.stockList.size() + block.stockIndexList.size() + block.hotPlateList.size();
    state.stockListMaps.reserve(entries);
  }
  for (StockIndexInfo& block : blocks) {
    for (StockInfo& record : block.stockList) addSecurity(state, record);
    for (StockInfo& record : block.stockIndexList) addOther(state, record, StockInfo::Index, state.stockIndexListMaps);
    for (StockInfo& record : block.hotPlateList) addOther(state, record, StockInfo::Plate, state.hotPlateListMaps);
  }
}

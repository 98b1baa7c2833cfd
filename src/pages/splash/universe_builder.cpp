#include "pages/splash/universe_builder.h"

#include "utils/pinyin/pinyin_key.h"

namespace {

void addSecurity(SplashState& state, const StockInfo& record) {
  if (record.state != 1) return;
  const QString& key = record.innerCode;
  InsertionOrderedMap<StockRef>* typed = UniverseBuilder::typeMap(state, record.type);
  InsertionOrderedMap<StockRef>* market = UniverseBuilder::marketMap(state, record.marketNo);
  // The search key is the costly part: skip it when no map would take the record.
  if (state.stockListMaps.contains(key) && (!typed || typed->contains(key)) && (!market || market->contains(key)))
    return;
  auto stock = std::make_shared<StockInfo>(record);
  stock->entryKind = StockInfo::Security;
  stock->pinyinKey = PinyinKey::of(stock->name);
  state.stockListMaps.putIfAbsent(key, stock);
  if (typed) typed->putIfAbsent(key, stock);
  if (market) market->putIfAbsent(key, stock);
}

void addOther(SplashState& state, const StockInfo& record, int kind, InsertionOrderedMap<StockRef>& own) {
  const QString& key = record.innerCode;
  if (state.stockListMaps.contains(key) && own.contains(key)) return;
  auto stock = std::make_shared<StockInfo>(record);
  stock->entryKind = kind;
  state.stockListMaps.putIfAbsent(key, stock);
  own.putIfAbsent(key, stock);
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

void UniverseBuilder::build(SplashState& state, const QList<StockIndexInfo>& blocks) {
  if (state.stockListMaps.isEmpty()) {
    // The first delivery fills the universe map: size it once instead of
    // growing it through a dozen rehashes.
    qsizetype entries = 0;
    for (const StockIndexInfo& block : blocks)
      entries += block.stockList.size() + block.stockIndexList.size() + block.hotPlateList.size();
    state.stockListMaps.reserve(entries);
  }
  for (const StockIndexInfo& block : blocks) {
    for (const StockInfo& record : block.stockList) addSecurity(state, record);
    for (const StockInfo& record : block.stockIndexList) addOther(state, record, StockInfo::Index, state.stockIndexListMaps);
    for (const StockInfo& record : block.hotPlateList) addOther(state, record, StockInfo::Plate, state.hotPlateListMaps);
  }
}

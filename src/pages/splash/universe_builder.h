#pragma once

#include "pages/splash/splash_state.h"
#include "services/bean/market/stock_index_info.h"

#include <QList>

// Files one delivery of the stock universe into the universe maps,
// block by block: listed securities (state 1) with their search keys into
// the universe, type and market maps; indices and hot plates, whatever their
// state, into theirs. Plates are not read. Every map keeps the first record
// stored under an inner code, so a later delivery only adds new codes.
// The blocks are taken over: their records are not copied. Into empty maps
// (the first delivery) the records are filed where they lie, the maps
// sharing the blocks; a later delivery's new records are moved out of them.
class UniverseBuilder {
 public:
  static void build(UniverseMaps& maps, QList<StockIndexInfo>&& blocks);

  // The type and market maps a security of `type` and `marketNo` enters
  // besides the universe map (nullptr: none).
  static InsertionOrderedMap<StockRef>* typeMap(UniverseMaps& maps, int type);
  static InsertionOrderedMap<StockRef>* marketMap(UniverseMaps& maps, const QString& marketNo);
};

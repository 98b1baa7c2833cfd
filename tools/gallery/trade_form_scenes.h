#pragma once

#include "pages/splash/insertion_ordered_map.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_services.h"

class GalleryRenderer;

// The trade page's buy and sell forms in the gallery, each with a Hong Kong
// security taken through the controller (its rules and snapshot answered at
// once): the buy form with its affordable quantity and margin, the sell form
// of a lending user with the borrowed quantity.
namespace TradeFormScenes {
void addAll(GalleryRenderer& renderer);
// The scenes' services (every request answered at once with the Hong Kong
// security) and their universe, for other forms' scenes.
TradeFormServices services();
const InsertionOrderedMap<StockRef>* universe();
}  // namespace TradeFormScenes

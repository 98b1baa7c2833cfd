#include "pages/market/market_logic.h"

#include "pages/main/main_state.h"
#include "utils/eventbus/bus_events.h"
#include "utils/eventbus/event_bus.h"

void MarketLogic::onStockDoubleClick(const std::shared_ptr<const StockInfo>& stock) {
  EventBus::instance().fire(EventChooseStock(stock));
  EventBus::instance().fire(EventJumpPageView(MainState::kStock));
}

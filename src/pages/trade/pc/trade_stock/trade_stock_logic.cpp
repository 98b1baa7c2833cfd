#include "pages/trade/pc/trade_stock/trade_stock_logic.h"

#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/trade_events.h"

void TradeStockLogic::onInit() {
  streamTradeType_ = EventBus::instance().on<EventTradeTypeRefresh>(
      this, bound([this](const EventTradeTypeRefresh&) {
        // The pane collapsed or came back: its pager starts at the segment in front.
        state_->pageController = std::make_unique<PageController>(state_->selected);
        Q_EMIT pagerReplaced();
        update();
      }));
}

void TradeStockLogic::onClose() { streamTradeType_.cancel(); }

void TradeStockLogic::switchSeg(int index) {
  if (index < 0 || index >= state_->buttonList.size()) return;
  state_->selected = index;
  state_->pageController->jumpToPage(index);
  update();
}

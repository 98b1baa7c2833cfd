/*
 * Holds the chosen segment and moves the pager to it, which in turn brings the form to the front.
 * Between onInit() and onClose() a trade-type refresh swaps the pager for one that starts at that
 * segment.
 */
#include "pages/trade/pc/trade_stock/trade_stock_logic.h"

#include "utils/eventbus/trade_changes.h"

void TradeStockLogic::onInit() {
  streamTradeType_ = TradeChanges::on(this, TradeChanges::Signal::kTradeTypeRefresh, bound([this] {
                                        // The pane collapsed or came back: its pager starts at the segment in front.
                                        state_->pageController = std::make_unique<PageController>(state_->selected);
                                        // The assignment above has destroyed the old pager, so
                                        // views must connect to the new one before anything else
                                        // happens.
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

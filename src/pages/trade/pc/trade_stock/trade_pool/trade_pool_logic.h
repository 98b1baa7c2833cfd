#pragma once

#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_services.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <memory>

// Controller of the lending-pool list (list tab "券池"): loads the pool at
// start and on every lending push, sorts it by code and hands a tapped row's
// security to the order form in front. Holds no widget.
class TradePoolLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit TradePoolLogic(TradePoolServices services = TradePoolServices::real());
  ~TradePoolLogic() override;

  TradePoolState* state() const { return state_.get(); }

  void onInit() override;
  void onClose() override;

  void getPoolList();
  // Cycles default → descending → ascending → default (the rows stay ascending).
  void sortCode();
  void onPoolClick(int row);
  void resetSelected(int row);

 Q_SIGNALS:
  // The rows were replaced, reordered or their marks changed.
  void listChanged();
  void codeSortChanged(int codeSort);

 private:
  std::unique_ptr<TradePoolState> state_;
  TradePoolServices services_;
  EventSubscription streamOrder_;
};

#pragma once

#include "pages/trade/pc/trade_stock/trade_form/trade_form_logic.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_state.h"

// Controller of the sell form: the sellable quantity from the position and
// the rules, reloaded whenever the main window rebuilt the positions, and
// the estimated amount.
class TradeSellLogic : public TradeFormLogic {
  Q_OBJECT
 public:
  explicit TradeSellLogic(TradeSellState* state = new TradeSellState(),
                          TradeFormServices services = TradeFormServices::real());

  TradeSellState* state() const { return static_cast<TradeSellState*>(formState()); }

  void onInit() override;
  void onClose() override;

  // A number written with separators (a text that is no number stays); the amount follows the text.
  void numberChange(const QString& text) override;
  void calculateSellNum(bool init);
  void calculateSellFunds();
  // The signed-in user may sell borrowed shares (lending state 1).
  bool lendingUser() const;

 protected:
  void resetFigures() override;
  void applyRules(bool init) override;
  void afterPrice() override { calculateSellFunds(); }
  void afterQuantity() override { calculateSellFunds(); }
  qint64 fractionBase() const override { return state()->availableCount; }
  void fillCheckInput(CheckInput& input) const override;

 private:
  EventSubscription streamPosition_;
};

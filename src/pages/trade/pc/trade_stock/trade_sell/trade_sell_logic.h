#pragma once

#include "pages/trade/pc/trade_stock/trade_form/trade_form_logic.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_state.h"

// Controller of the sell form: the sellable quantity from the position and
// the rules, reloaded whenever the main window rebuilt the positions, and
// the estimated amount. After an accepted order the sellable quantity is
// worked out from the positions at once, and again once the main window has
// read them afresh (the order now holds some of them): also in a form that
// does not follow every reading of the positions.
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
  void afterAccepted() override;
  void afterPrice() override { calculateSellFunds(); }
  void afterQuantity() override { calculateSellFunds(); }
  qint64 fractionBase() const override { return state()->availableCount; }
  void fillCheckInput(CheckInput& input) const override;

 private:
  // The positions read again: the rules and the sellable quantity, the typed quantity kept.
  void positionsRead();

  EventSubscription streamPosition_;
  // A form that does not follow the positions waits for them once after an order.
  EventSubscription positionsAfterOrder_;
};

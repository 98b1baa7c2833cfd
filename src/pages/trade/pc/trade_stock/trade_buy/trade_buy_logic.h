#pragma once

#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_state.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_logic.h"

// Controller of the buy form: the affordable quantity from the wallet's cash,
// the rate to HKD and the margin rate, and the margin the order would take.
class TradeBuyLogic : public TradeFormLogic {
  Q_OBJECT
 public:
  explicit TradeBuyLogic(TradeBuyState* state = new TradeBuyState(),
                         TradeFormServices services = TradeFormServices::real());

  TradeBuyState* state() const { return static_cast<TradeBuyState*>(formState()); }

  // Digits only, written with separators (the margin follows the text).
  void numberChange(const QString& text) override;
  // 0 without a price that is a number.
  void canBuyAmount();
  void getDepositResult();

 protected:
  void resetFigures() override;
  void applyRules(bool init) override;
  void afterPrice() override;
  void afterQuantity() override { getDepositResult(); }
  qint64 fractionBase() const override { return state()->canBuyCount; }
  void fillCheckInput(CheckInput& input) const override { input.canBuyCount = state()->canBuyCount; }
};

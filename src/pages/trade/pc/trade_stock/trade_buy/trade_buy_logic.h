#pragma once

#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_state.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_logic.h"

#include <functional>

// Controller of the buy form: the affordable quantity from the wallet's cash,
// the rate to HKD and the margin rate, and the margin the order would take.
// The affordable quantity (and so its fractions) follows the wallet: each
// time the main window works the wallet out again, it is worked out again at
// the price the form shows. The price fields do not follow quotes.
class TradeBuyLogic : public TradeFormLogic {
  Q_OBJECT
 public:
  explicit TradeBuyLogic(TradeBuyState* state = new TradeBuyState(),
                         TradeFormServices services = TradeFormServices::real());

  TradeBuyState* state() const { return static_cast<TradeBuyState*>(formState()); }

  void onInit() override;
  void onClose() override;

  // Digits only, written with separators (the margin follows the text).
  void numberChange(const QString& text) override;
  // 0 without a price that is a number.
  void canBuyAmount();
  void getDepositResult();

 protected:
  void resetFigures() override;
  void applyRules(bool init) override;
  // The margin ratio stays; the buyable quantity and the margin follow the emptied fields.
  void afterAccepted() override {}
  void afterPrice() override;
  void afterQuantity() override { getDepositResult(); }
  qint64 fractionBase() const override { return state()->canBuyCount; }
  void fillCheckInput(CheckInput& input) const override { input.canBuyCount = state()->canBuyCount; }

 private:
  std::function<void()> stopFollowingWallet_;
};

#pragma once

#include "pages/trade/pc/trade_state.h"
#include "router/qd_logic.h"

#include <QString>

#include <memory>

// Controller of the trade page; a stand-in that holds its state so that the
// route table and the registry already know its type, and the entry through
// which lists hand a security to the order form in front.
class TradeLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit TradeLogic(TradeState* state = new TradeState()) : state_(state) {}

  TradeState* state() const { return state_.get(); }

  // Loads the security into the order form in front (the forms follow
  // `securityChosen`).
  void clickOptionList(const QString& innerCode) {
    state_->chosenInnerCode = innerCode;
    Q_EMIT securityChosen(innerCode);
  }

 Q_SIGNALS:
  void securityChosen(const QString& innerCode);

 private:
  std::unique_ptr<TradeState> state_;
};

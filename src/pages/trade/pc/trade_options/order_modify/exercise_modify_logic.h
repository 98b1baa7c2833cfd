#pragma once

#include "pages/trade/pc/trade_options/order_modify/order_modify_logic.h"

#include <memory>

// Controller of an exercise order's change: the notional capped by
// `principalAppleXq` (the whole exercisable notional, or whole 100,000s below
// it), the estimated income from the order's contract, and the checks of the
// exercise order. Without the contract the estimate reads "--".
class ExerciseModifyLogic final : public OrderModifyLogic {
  Q_OBJECT
 public:
  explicit ExerciseModifyLogic(OptionOrderServices services = OptionOrderServices::real());
  ~ExerciseModifyLogic() override;

  ExerciseModifyState* state() const { return state_.get(); }
  OrderModifyState* modifyState() const override { return state_.get(); }

  void updatePrice(const UnderlyingDetail& detail, const std::optional<OptionsPositionInfo>& optionModel);
  // The notional (text without ",") or the price changed.
  void getEstimatedExerciseIncome(const QString& text);
  // The notional or the price typed; the estimate follows.
  void setPrincipal(const QString& text);
  void setPrice(const QString& text);
  void sure() override;

 protected:
  void ratesArrived() override;

 private:
  std::optional<QString> refusal() const;

  std::unique_ptr<ExerciseModifyState> state_;
};

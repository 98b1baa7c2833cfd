#pragma once

#include "pages/trade/pc/trade_options/order_modify/order_modify_logic.h"

#include <memory>

// Controller of an open order's change: the notional (editable when the order
// may grow past the minimum, capped by `principalAppleEn`) keeps the fee in
// step; the checks run in the open order's order, and a fee above the
// available principal asks first.
class BuildModifyLogic final : public OrderModifyLogic {
  Q_OBJECT
 public:
  explicit BuildModifyLogic(OptionOrderServices services = OptionOrderServices::real());
  ~BuildModifyLogic() override;

  BuildModifyState* state() const { return state_.get(); }
  OrderModifyState* modifyState() const override { return state_.get(); }
  qint64 minPrincipal() const { return minPrincipal_; }

  void updatePrice(const UnderlyingDetail& detail);
  void reloadOptionRate(const QString& text);
  void sure() override;
  void continueOrder(const OrderedJsonMap& request);

 Q_SIGNALS:
  // The fee may exceed the available principal: ask before `request` goes.
  void feeConfirmRequested(const OrderedJsonMap& request);

 protected:
  void ratesArrived() override;

 private:
  std::optional<QString> refusal() const;

  std::unique_ptr<BuildModifyState> state_;
  qint64 minPrincipal_;
};

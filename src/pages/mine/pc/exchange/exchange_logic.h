#pragma once

#include "pages/mine/pc/exchange/exchange_state.h"
#include "router/qd_logic.h"
#include "services/bean/trade/unit_asset_info.h"

#include <functional>
#include <memory>

// Controller of the currency exchange: the two currencies, the source unit's
// available principal, the amount and the application. Owned by its dialog,
// so every opening starts empty.
class ExchangeLogic : public QDLogic {
  Q_OBJECT
 public:
  // The unit-asset record of a currency ("HKD", "CNH", "USD").
  using UnitOf = std::function<UnitAssetInfo(const QString& currency)>;
  // The main window's records (an empty unit without a main window).
  static UnitOf mainUnits();

  explicit ExchangeLogic(UnitOf unitOf = mainUnits());
  ~ExchangeLogic() override;

  ExchangeState* state() const { return state_.get(); }
  bool isSending() const { return sending_; }

  static QString currencyOf(int index);

  // The source currency; choosing it again refreshes the available amount.
  void changeIndex(int index);
  void changeInIndex(int index);
  // The amount field after an edit: kept with separators on its integer part.
  void moneyChanged(const QString& text);
  void remarkChanged(const QString& text);
  // "提交申请": the checks in order, then one request; `close` runs on success,
  // before the toast.
  void submitApply(std::function<void()> close);

 private:
  std::unique_ptr<ExchangeState> state_;
  UnitOf unitOf_;
  bool sending_ = false;
};

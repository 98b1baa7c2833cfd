#pragma once

#include "pages/trade/pc/trade_options/option_order/option_order_services.h"
#include "pages/trade/pc/trade_options/order_modify/order_modify_page.h"
#include "services/bean/option/underlying_detail.h"

class BuildModifyLogic;

// The change of an open order: the open order dialog's rows filled from the
// order, with the account currency as a plain value, the applicable notional
// and the fee in the account's currency.
class BuildModifyPage final : public OrderModifyPage {
 public:
  BuildModifyPage(QWidget* window, const UnderlyingDetail& detail,
                  OptionOrderServices services = OptionOrderServices::real());

  static BuildModifyPage* open(QWidget* window, const UnderlyingDetail& detail,
                               OptionOrderServices services = OptionOrderServices::real());

  BuildModifyLogic* logic() const;

 private:
  void refresh();

  QPointer<BuildModifyLogic> logic_;
  QLabel* fee_ = nullptr;
  QLabel* available_ = nullptr;
  QLabel* availableMarket_ = nullptr;
  QWidget* wayRows_[3] = {};
  QWidget* availableCell_ = nullptr;
};

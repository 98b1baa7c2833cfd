#pragma once

#include "pages/trade/pc/trade_options/option_order/option_order_services.h"
#include "pages/trade/pc/trade_options/order_modify/order_modify_page.h"
#include "services/bean/option/options_position_info.h"
#include "services/bean/option/underlying_detail.h"

#include <optional>

class ExerciseModifyLogic;

// The change of an exercise order: the exercise order dialog's rows filled
// from the order, the exercisable notional as the cap and the estimated
// income from the order's contract (when it arrived).
class ExerciseModifyPage final : public OrderModifyPage {
 public:
  ExerciseModifyPage(QWidget* window, const UnderlyingDetail& detail,
                     const std::optional<OptionsPositionInfo>& optionModel,
                     OptionOrderServices services = OptionOrderServices::real());

  static ExerciseModifyPage* open(QWidget* window, const UnderlyingDetail& detail,
                                  const std::optional<OptionsPositionInfo>& optionModel,
                                  OptionOrderServices services = OptionOrderServices::real());

  ExerciseModifyLogic* logic() const;

 private:
  void refresh();

  QPointer<ExerciseModifyLogic> logic_;
  QLabel* income_ = nullptr;
  QWidget* wayRows_[2] = {};
};

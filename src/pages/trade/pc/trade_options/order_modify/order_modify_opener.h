#pragma once

#include "pages/trade/pc/trade_options/option_order/option_order_services.h"
#include "services/bean/option/options_position_info.h"
#include "services/bean/option/underlying_detail.h"

#include <optional>

class QWidget;

// Opens the modification dialog of an order over `window`: the open-order
// one for an open order, else the exercise one with the order's contract.
namespace OrderModifyOpener {

void open(QWidget* window, const UnderlyingDetail& detail, const std::optional<OptionsPositionInfo>& contract,
          const OptionOrderServices& services);

}  // namespace OrderModifyOpener

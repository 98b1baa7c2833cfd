#pragma once

#include "pages/trade/pc/trade_stock/trade_form/trade_form_services.h"

// What the quick order window's forms ask of the client: the trade forms'
// services, but the trade page's chart stays where it is, the chosen
// security is subscribed on the quote socket by the form itself, the stored
// securities account is read, and an order's answer outlives the window.
namespace QuickFormServices {

TradeFormServices real();

}  // namespace QuickFormServices

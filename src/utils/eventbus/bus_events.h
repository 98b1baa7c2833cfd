#pragma once

// Transitional: every event header at once, for branches written before the
// catalogue was split by area. Include the header of the events you use
// (display, socket, navigation, trade, account, funds, finance events); this
// file goes once nothing includes it.

#include "utils/eventbus/account_events.h"
#include "utils/eventbus/display_events.h"
#include "utils/eventbus/finance_events.h"
#include "utils/eventbus/funds_events.h"
#include "utils/eventbus/navigation_events.h"
#include "utils/eventbus/socket_events.h"
#include "utils/eventbus/trade_events.h"

#pragma once

#include "services/bean/trade/json_map_holder.h"

// Withdrawable amount and penalty interest: the reply's data.
struct FxCashModel : JsonMapHolder<FxCashModel> {};

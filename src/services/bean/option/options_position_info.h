#pragma once

#include "services/bean/trade/json_map_holder.h"

// One option contract: the reply's data of the contract detail query.
struct OptionsPositionInfo : JsonMapHolder<OptionsPositionInfo> {};

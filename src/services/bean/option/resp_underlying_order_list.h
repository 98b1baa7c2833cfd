#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the option order query (the whole reply map).
struct RespUnderlyingOrderList : JsonMapHolder<RespUnderlyingOrderList> {};

#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the option order detail query (the whole reply map).
struct RespUnderlyingOrderDetail : JsonMapHolder<RespUnderlyingOrderDetail> {};

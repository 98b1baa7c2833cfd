#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the deposit channel query (the whole reply map).
struct RespChargeChannelList : JsonMapHolder<RespChargeChannelList> {};

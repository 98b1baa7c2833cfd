#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the securities-lending pool query (the whole reply map).
struct RespTradePoolList : JsonMapHolder<RespTradePoolList> {};

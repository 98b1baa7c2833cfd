#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the deal history query (the whole reply map).
struct RespStockOrderDealList : JsonMapHolder<RespStockOrderDealList> {};

#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the deal summary query (the whole reply map).
struct RespStockOrderDealHZList : JsonMapHolder<RespStockOrderDealHZList> {};

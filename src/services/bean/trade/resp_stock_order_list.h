#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the stock order query (the whole reply map).
struct RespStockOrderList : JsonMapHolder<RespStockOrderList> {};

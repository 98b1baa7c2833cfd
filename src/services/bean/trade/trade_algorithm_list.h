#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the algorithmic order query (the whole reply map).
struct TradeAlgorithmList : JsonMapHolder<TradeAlgorithmList> {};

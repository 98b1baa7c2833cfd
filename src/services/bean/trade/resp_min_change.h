#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the trading-rules query (the whole reply map).
struct RespMinChange : JsonMapHolder<RespMinChange> {};

#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the algorithmic order configuration (the whole reply map).
struct RespAlgoTimeConfigure : JsonMapHolder<RespAlgoTimeConfigure> {};

#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the option and receipt position queries (the whole reply map).
struct RespOptionsPositionList : JsonMapHolder<RespOptionsPositionList> {};

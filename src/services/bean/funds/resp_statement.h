#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the statement list query (the whole reply map).
struct RespStatement : JsonMapHolder<RespStatement> {};

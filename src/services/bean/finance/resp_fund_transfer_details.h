#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the capital-flow queries (the whole reply map).
struct RespFundTransferDetails : JsonMapHolder<RespFundTransferDetails> {};

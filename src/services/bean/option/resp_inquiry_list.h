#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of the inquiry queries (the whole reply map).
struct RespInquiryList : JsonMapHolder<RespInquiryList> {};

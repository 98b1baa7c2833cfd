#pragma once

#include "services/bean/trade/json_map_holder.h"

// Reply of a contract file upload (the whole reply map).
struct RespOptionFile : JsonMapHolder<RespOptionFile> {};

#pragma once

#include "services/bean/market/str_line_info.h"
#include "services/bean/market/str_line_reply.h"

// Reply of "apix/v1/hqdata/GetCurrentKline": one candle per element, newest first.
using KLineStrInfo = StrLineInfo<struct KLineStrTag>;
using RespStockKLine = StrLineReply<KLineStrInfo>;

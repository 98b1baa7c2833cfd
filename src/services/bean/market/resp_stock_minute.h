#pragma once

#include "services/bean/market/str_line_info.h"
#include "services/bean/market/str_line_reply.h"

// Reply of "apix/v1/hqdata/GetCurrentFenShi": the day's time-sharing text
// in the first element.
using MinuteStrInfo = StrLineInfo<struct MinuteStrTag>;
using RespStockMinute = StrLineReply<MinuteStrInfo>;

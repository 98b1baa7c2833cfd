#pragma once

#include "services/bean/trade/json_map_holder.h"

// One financing contract record.
struct FinanceRecordModel : JsonMapHolder<FinanceRecordModel> {};

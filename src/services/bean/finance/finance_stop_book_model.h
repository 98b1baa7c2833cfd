#pragma once

#include "services/bean/trade/json_map_holder.h"

// Figures and letter of an early termination: the reply's data.
struct FinanceStopBookModel : JsonMapHolder<FinanceStopBookModel> {};

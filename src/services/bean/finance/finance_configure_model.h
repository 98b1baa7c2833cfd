#pragma once

#include "services/bean/trade/json_map_holder.h"

// Choices of the financing application form: the reply's data.
struct FinanceConfigureModel : JsonMapHolder<FinanceConfigureModel> {};

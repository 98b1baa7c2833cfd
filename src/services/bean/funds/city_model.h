#pragma once

#include "services/bean/trade/json_map_holder.h"

// One province or city of the area lists.
struct CityModel : JsonMapHolder<CityModel> {};

#pragma once

#include "utils/common/ordered_json_map.h"

// The parameters every POST and upload carries, added in this order:
// "marketNo" (only when absent), "versionNo", "token", "uid", "userid" (only
// when absent: transfers send their own), "language". A replaced key keeps
// its position. Preferences are read afresh for every request.
class CommonParams {
 public:
  static void apply(OrderedJsonMap& params);
};

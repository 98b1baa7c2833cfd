#pragma once

#include "utils/translation/ordered_string_map.h"

// The text tables shared by every customer, read once from the embedded data
// files and kept for the whole run. A customer's tables are these with its
// own overrides written over them (see CustomerConfig).
class BaseTextTables {
 public:
  static const OrderedStringMap& chinese();
  static const OrderedStringMap& english();
  // Reads both tables on a background worker, unless read already: the
  // start-up calls it while the splash waits for the servers, so that the
  // first texts shown (the sign-in window's) do not parse them on the
  // interface thread. A read that comes first waits for the worker's.
  static void readAhead();

  // A copy of base with each override written over it, key by key; an
  // overridden key keeps its position, a new key goes to the end.
  static OrderedStringMap withOverrides(const OrderedStringMap& base, const OrderedStringMap& overrides);
};

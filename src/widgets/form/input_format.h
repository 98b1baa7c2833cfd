#pragma once

#include "utils/common/qd_utils.h"

// Filter of the withdrawal and deposit amounts: digits and one point with at
// most two decimals, no sign, no length limit. A leading point becomes "0.";
// a third decimal is refused (the old value stays); a second point cuts the
// text back to the first decimals. The caret goes to the end.
class InputFormat {
 public:
  static QDUtils::EditingValue formatEditUpdate(const QDUtils::EditingValue& oldValue,
                                                const QDUtils::EditingValue& newValue);
};

#pragma once

#include "utils/common/qd_utils.h"

// Input filter of price and amount fields: limits the decimals to `scale`
// and keeps leading zeros sensible. Its users put it after a length limit
// and a filter that admits only digits (and "."), so it decides on those.
class PrecisionLimitFormatter {
 public:
  explicit PrecisionLimitFormatter(int scale) : scale_(scale) {}

  int scale() const { return scale_; }

  // The value the field keeps when an edit turns `oldValue` into `newValue`.
  QDUtils::EditingValue formatEditUpdate(const QDUtils::EditingValue& oldValue,
                                         const QDUtils::EditingValue& newValue) const;

 private:
  int scale_;
};

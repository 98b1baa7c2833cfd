#pragma once

#include "pages/trade/pc/trade_stock/manager/refusal.h"
#include "utils/common/qd_utils.h"

#include <optional>

// The answer of a price or quantity step: a notice to show (maybe), the new
// content of the field with its caret (when it is rewritten), and whether the
// field was rewritten, after which the form recomputes its figures.
struct StepResult {
  bool changed = false;
  std::optional<Refusal> notice;
  std::optional<QDUtils::EditingValue> field;

  static StepResult refused(Refusal notice) { return {false, std::move(notice), std::nullopt}; }
};

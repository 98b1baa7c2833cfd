#pragma once

#include "pages/mine/pc/mine_placeholder.h"

// The financing application panel beside the account overview; its own screen takes this slot.
class FinanceApplyPage final : public MinePlaceholder {
 public:
  explicit FinanceApplyPage(QWidget* parent = nullptr) : MinePlaceholder(parent) { setObjectName(QStringLiteral("FinanceApplyPage")); }
};

#pragma once

#include "pages/mine/pc/mine_placeholder.h"

// The financing records tab; its own screen takes this slot.
class FinanceRecordPage final : public MinePlaceholder {
 public:
  explicit FinanceRecordPage(QWidget* parent = nullptr) : MinePlaceholder(parent) { setObjectName(QStringLiteral("FinanceRecordPage")); }
};

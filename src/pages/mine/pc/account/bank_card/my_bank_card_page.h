#pragma once

#include "pages/mine/pc/mine_placeholder.h"

// The bank cards tab; its own screen takes this slot.
class MyBankCardPage final : public MinePlaceholder {
 public:
  explicit MyBankCardPage(QWidget* parent = nullptr) : MinePlaceholder(parent) { setObjectName(QStringLiteral("MyBankCardPage")); }
};

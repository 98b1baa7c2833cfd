#pragma once

#include "pages/mine/pc/finance/finance_choice_list.h"

// The ratio list of the ratio change: a tap fires EventFinancePortResult with
// the ratio's "Content".
class MyPortChange final : public FinanceChoiceList {
 public:
  MyPortChange(const QList<ConfigurationItem>& items, QWidget* parent = nullptr);
};

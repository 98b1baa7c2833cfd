#pragma once

#include "pages/mine/pc/finance/finance_choice_list.h"

// The financing ratios of the application panel: a tap fires
// EventPopRatioResult with the ratio's "Content" and "ID".
class MyPopRatioPage final : public FinanceChoiceList {
 public:
  explicit MyPopRatioPage(const QList<ConfigurationItem>& items, QWidget* parent = nullptr);
};

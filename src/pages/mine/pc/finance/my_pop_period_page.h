#pragma once

#include "pages/mine/pc/finance/finance_choice_list.h"

// The validity periods of the application panel: a tap fires
// EventPopPeriodResult with the period's "Content" and "ID".
class MyPopPeriodPage final : public FinanceChoiceList {
 public:
  explicit MyPopPeriodPage(const QList<ConfigurationItem>& items, QWidget* parent = nullptr);
};

#pragma once

#include "pages/mine/pc/finance/finance_choice_list.h"

// The validity periods of the application panel, each term in the chosen
// language ("6 months"); a tap fires EventPopPeriodResult with the period's
// "Content" as sent and its "ID".
class MyPopPeriodPage final : public FinanceChoiceList {
 public:
  explicit MyPopPeriodPage(const QList<ConfigurationItem>& items, QWidget* parent = nullptr);
};

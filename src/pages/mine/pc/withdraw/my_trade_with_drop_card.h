#pragma once

#include "pages/mine/pc/money/money_pop_list.h"
#include "services/bean/funds/bank_list_model.h"

#include <QList>

// The withdrawal's card drop-down: "bankName  尾号" and the tail per card; a
// tap fires EventWithDropResult with the card.
class MyTradeWithDropCard final : public MoneyPopList {
 public:
  static constexpr int kWidth = 240;
  static constexpr int kMaxRows = 6;
  static constexpr int kTallest = 180;

  explicit MyTradeWithDropCard(const QList<BankListModel>& cards, QWidget* parent = nullptr);

  // "bankName  尾号tail", as the card box shows it too.
  static QString cardText(const BankListModel& card);
  static int popupHeight(qsizetype cards) { return MoneyPopList::popupHeight(cards, kMaxRows, kTallest); }
};

#pragma once

#include "pages/mine/pc/money/money_pop_list.h"
#include "services/bean/funds/bank_list_model.h"

#include <QList>

namespace trade_startgolden {

// The offline deposit's card drop-down: "bankName  尾号tail" per bound card;
// a tap fires EventStartGoldenResult with the card.
class MyTradeStartGoldenCard final : public MoneyPopList {
 public:
  static constexpr int kWidth = 225;
  static constexpr int kMaxRows = 6;
  static constexpr int kTallest = 180;

  explicit MyTradeStartGoldenCard(const QList<BankListModel>& cards, QWidget* parent = nullptr);

  static int popupHeight(qsizetype cards) { return MoneyPopList::popupHeight(cards, kMaxRows, kTallest); }
};

}  // namespace trade_startgolden

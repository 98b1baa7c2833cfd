#pragma once

#include "pages/mine/pc/money/money_pop_list.h"

#include <QStringList>

namespace trade_online_startgolden {

// The online deposit's protocol drop-down: one row per protocol; a tap fires
// EventChargeProtoval with its name.
class MyTradeStartGoldenCard final : public MoneyPopList {
 public:
  static constexpr int kWidth = 225;
  static constexpr int kMaxRows = 6;
  static constexpr int kTallest = 180;

  explicit MyTradeStartGoldenCard(const QStringList& protocols, QWidget* parent = nullptr);

  static int popupHeight(qsizetype protocols) { return MoneyPopList::popupHeight(protocols, kMaxRows, kTallest); }
};

}  // namespace trade_online_startgolden

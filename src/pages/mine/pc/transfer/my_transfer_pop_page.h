#pragma once

#include "pages/mine/pc/money/money_pop_list.h"
#include "services/bean/funds/account_transfer.h"

#include <QList>

// The institution's account pop-up of the transfer: "organCode   name" per
// account; a tap fires EventPopTransferResult with the account.
class MyTransferPopPage final : public MoneyPopList {
 public:
  static constexpr int kWidth = 220;
  static constexpr int kMaxRows = 10;
  static constexpr int kTallest = 300;

  explicit MyTransferPopPage(const QList<AccountTransfer>& accounts, QWidget* parent = nullptr);

  static int popupHeight(qsizetype accounts) { return MoneyPopList::popupHeight(accounts, kMaxRows, kTallest); }
};

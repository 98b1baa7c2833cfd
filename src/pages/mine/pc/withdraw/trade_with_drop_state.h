#pragma once

#include "services/bean/funds/bank_list_model.h"
#include "services/bean/funds/fx_cash_model.h"
#include "utils/database/db_user_trade_account.h"

#include <QList>
#include <QString>

#include <optional>

// The withdrawal dialog's choices and figures; empty at every opening.
struct TradeWithDropState {
  int cashIndex = 0;  // 0 none, 1 HKD, 2 CNH, 3 USD
  // The chosen currency's withdrawable amount and penalty rate; none while
  // its query runs or after it failed.
  std::optional<FxCashModel> model;
  QString canWithDropText = QStringLiteral("0.00");  // as shown
  std::optional<DBUserTradeAccount> account;         // set once read
  std::optional<BankListModel> card;
  QString amountText;  // as shown, with separators
  QList<BankListModel> cardList;
};

#pragma once

#include "pages/mine/pc/money/money_cents.h"
#include "services/bean/funds/account_transfer.h"
#include "services/bean/funds/fx_cash_model.h"

#include <QList>
#include <QString>

#include <optional>

// The transfer dialog's choices and figures; empty at every opening.
struct MyTransferState {
  QString moneyText;  // as shown, with separators
  QString remark;
  QList<AccountTransfer> accounts;
  // The source's transferable amount and penalty rate in the chosen
  // currency; none while its query runs or after it failed.
  std::optional<FxCashModel> model;
  int transferIndex = 0;  // 0 none, 1 HKD, 2 CNH, 3 USD
  QString sourceText;     // "organCode  name"
  QString targetText;
  QString canTransferText = QStringLiteral("--");
  QString sourceId;
  QString targetId;
  MoneyCents limit;        // 0 until a query succeeds
  bool popSource = false;  // the open pop-up chooses the source
  QString accountNo;       // the securities account, for the name row
};

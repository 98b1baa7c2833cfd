#pragma once

#include "services/bean/funds/bank_list_model.h"

#include <QList>
#include <QString>

#include <optional>

// The offline deposit's inputs; empty at every opening.
struct TradeStartGoldenState {
  int startCurrency = 0;    // remitted, as "cyn": 0 none, 2 HKD, 4 CNH, 3 USD
  int accountCurrency = 0;  // credited: 0 none, 1 HKD, 2 CNH, 3 USD
  // The ids of the uploaded receipts: none until the picture in the box has
  // been stored by the server.
  std::optional<QString> objectId;
  std::optional<QString> objectIdTwo;
  QString img;  // local paths of the pictures shown; empty: none
  QString imgTwo;
  std::optional<BankListModel> selectCard;
  QString amountText;  // as shown, with separators
  QList<BankListModel> cardList;
};

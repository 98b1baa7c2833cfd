#pragma once

#include "services/bean/funds/bank_list_model.h"

#include <QList>
#include <QString>

#include <optional>

// The state of the bank-card tab; the card dialogs read the selection and
// the flags from it.
struct MyBankCardState {
  QList<BankListModel> cardList;  // in the order of the reply
  int selectIndex = 0;
  std::optional<BankListModel> selectCard;  // none until the first non-empty load
  bool isModify = false;                    // the form was opened by "修改"
  bool isOtherBank = false;                 // the selected card is of a bank not in the list
  qint64 organUserType = 0;
  QString realName;
  QString mail;
  bool isStockEnable = false;

  int cardCount() const { return int(cardList.size()); }
  // Personal cards for 0, corporate ones for every other kind.
  bool isCorporate() const { return organUserType != 0; }
  // 1 makes the cards read-only in this client.
  bool isReadOnly() const { return organUserType == 1; }
};

/*
 * Builds the card removal body from two texts, written as held.
 */
#include "services/bean/funds/req_delete_bank_card.h"

OrderedJsonMap ReqDeleteBankCard::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("id"), id);
  out.insert(QStringLiteral("code"), code);
  return out;
}

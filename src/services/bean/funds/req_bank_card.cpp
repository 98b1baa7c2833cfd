/*
 * Builds the JSON body that saves a personal bank card. The eight keys are written whether set or
 * not: a card without an id sends "id" as null instead of dropping the key.
 */
#include "services/bean/funds/req_bank_card.h"

#include "services/bean/login/json_field_writer.h"

OrderedJsonMap ReqBankCard::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("id"), jsonOrNull(id));
  out.insert(QStringLiteral("cardNo"), jsonOrNull(cardNo));
  out.insert(QStringLiteral("bankCode"), jsonOrNull(bankCode));
  out.insert(QStringLiteral("branchName"), jsonOrNull(branchName));
  out.insert(QStringLiteral("country"), jsonOrNull(country));
  out.insert(QStringLiteral("province"), jsonOrNull(province));
  out.insert(QStringLiteral("city"), jsonOrNull(city));
  out.insert(QStringLiteral("code"), jsonOrNull(code));
  return out;
}

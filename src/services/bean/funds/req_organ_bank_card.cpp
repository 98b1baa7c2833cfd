/*
 * Builds the JSON body that saves a corporate bank card. Every field passes through jsonOrNull, so
 * an unset swiftCode is sent as null, while one set to an empty text is sent as "".
 */
#include "services/bean/funds/req_organ_bank_card.h"

#include "services/bean/login/json_field_writer.h"

OrderedJsonMap ReqOrganBankCard::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("id"), jsonOrNull(id));
  out.insert(QStringLiteral("bankUser"), jsonOrNull(bankUser));
  out.insert(QStringLiteral("bankAccount"), jsonOrNull(bankAccount));
  out.insert(QStringLiteral("bankName"), jsonOrNull(bankName));
  out.insert(QStringLiteral("swiftCode"), jsonOrNull(swiftCode));
  out.insert(QStringLiteral("pathCode"), jsonOrNull(pathCode));
  out.insert(QStringLiteral("bankAddress"), jsonOrNull(bankAddress));
  out.insert(QStringLiteral("code"), jsonOrNull(code));
  return out;
}

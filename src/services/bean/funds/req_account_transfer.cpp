/*
 * Builds the JSON body shared by the account list query and the transfer.
 */
#include "services/bean/funds/req_account_transfer.h"

#include "services/bean/login/json_field_writer.h"

OrderedJsonMap ReqAccountTransfer::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("userid"), jsonOrNull(userid));
  out.insert(QStringLiteral("sourceid"), jsonOrNull(sourceid));
  out.insert(QStringLiteral("targetid"), jsonOrNull(targetid));
  // Not optional, so an untouched money goes out as the number 0, whereas the unset texts around
  // it become null.
  out.insert(QStringLiteral("money"), money);
  out.insert(QStringLiteral("mark"), jsonOrNull(mark));
  out.insert(QStringLiteral("currency"), jsonOrNull(currency));
  return out;
}

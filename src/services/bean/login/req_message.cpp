/*
 * Writes the paging values and the state filter, without checking their ranges.
 */
#include "services/bean/login/req_message.h"

OrderedJsonMap ReqMessage::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("start"), start);
  out.insert(QStringLiteral("size"), size);
  out.insert(QStringLiteral("state"), state);
  return out;
}

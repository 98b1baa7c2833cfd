/*
 * Builds the inquiry query body without skipping unset fields: refreshing inquiry 7 gives id 7 and
 * null under the other four keys.
 */
#include "services/bean/option/req_search_inquiry_list.h"

#include "services/bean/login/json_field_writer.h"

OrderedJsonMap ReqSearchInquiryList::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("startTime"), jsonOrNull(startTime));
  out.insert(QStringLiteral("endTime"), jsonOrNull(endTime));
  out.insert(QStringLiteral("status"), jsonOrNull(status));
  out.insert(QStringLiteral("id"), jsonOrNull(id));
  out.insert(QStringLiteral("codeOrName"), jsonOrNull(codeOrName));
  return out;
}

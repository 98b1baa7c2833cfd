/*
 * Writes an option inquiry as a JSON object. The fields are plain strings, not optionals, so they
 * go in directly and one left unfilled still gets its key.
 */
#include "services/bean/option/req_submit_inquiry.h"

OrderedJsonMap ReqSubmitInquiry::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("commodityId"), commodityId);
  out.insert(QStringLiteral("principal"), principal);
  out.insert(QStringLiteral("structs"), structs);
  out.insert(QStringLiteral("timeLimit"), timeLimit);
  out.insert(QStringLiteral("optionStyle"), optionStyle);
  out.insert(QStringLiteral("optionCate"), optionCate);
  out.insert(QStringLiteral("exerciseDate"), exerciseDate);
  out.insert(QStringLiteral("remark"), remark);
  return out;
}

/*
 * Maps an enquiry, or a quote item of one, between flat JSON and InquiryInfo. Two small lambdas in
 * fromJson set the policy per kind of member: texts may be missing, integers may not. Both work on
 * the same reader, so one check at the end decides whether the record is returned. The nested
 * quoteItems and isExpand are neither read nor written, so a pass through JSON loses them.
 */
#include "services/bean/option/inquiry_info.h"

#include "services/bean/common/json_field_reader.h"

std::optional<InquiryInfo> InquiryInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  // Takes a plain C string and converts it at run time, since QStringLiteral accepts only a
  // literal and not a parameter. A missing text gives a null QString and does not fail the read.
  auto text = [&in](const char* key) { return in.text(QString::fromLatin1(key), QString()); };
  // Captures the reader by reference so that a missing integer is recorded in the same object that
  // ok() is asked about; a copy would hide the failure.
  auto integer = [&in](const char* key) { return in.requiredInteger(QString::fromLatin1(key)); };
  InquiryInfo r;
  r.id = integer("id");
  r.uids = integer("uids");
  r.inquiryUid = integer("inquiryUid");
  r.stockId = integer("stockId");
  r.principal = text("principal");
  r.structs = text("structs");
  r.isOrder = integer("isOrder");
  r.timeLimit = text("timeLimit");
  r.optionStyle = integer("optionStyle");
  r.optionCate = integer("optionCate");
  r.remark = text("remark");
  r.exerciseDate = text("exerciseDate");
  r.createDate = text("createDate");
  r.status = integer("status");
  r.stockName = text("stockName");
  r.stockCode = text("stockCode");
  r.innerCode = text("innerCode");
  r.marketType = integer("marketType");
  r.statusStr = text("statusStr");
  r.optionStyleStr = text("optionStyleStr");
  r.optionCateStr = text("optionCateStr");
  r.targetName = text("targetName");
  r.optionRate = text("optionRate");
  r.userName = text("userName");
  r.account = text("account");
  r.cny = text("cny");
  r.replyDate = text("replyDate");
  r.orderStateStr = text("orderStateStr");
  r.orderState = integer("orderState");
  // One missing integer is enough to end here: an object with all its texts but no "orderState"
  // yields nothing.
  if (!in.ok()) return std::nullopt;
  return r;
}

// Every key is written whatever the member holds, so the integers fromJson insists on are all
// present in the output. The order is not quite that of reading: "isOrder" follows "status" here.
OrderedJsonMap InquiryInfo::toJson() const {
  return OrderedJsonMap{{QStringLiteral("id"), id},
                        {QStringLiteral("uids"), uids},
                        {QStringLiteral("inquiryUid"), inquiryUid},
                        {QStringLiteral("stockId"), stockId},
                        {QStringLiteral("principal"), principal},
                        {QStringLiteral("structs"), structs},
                        {QStringLiteral("timeLimit"), timeLimit},
                        {QStringLiteral("optionStyle"), optionStyle},
                        {QStringLiteral("optionCate"), optionCate},
                        {QStringLiteral("remark"), remark},
                        {QStringLiteral("exerciseDate"), exerciseDate},
                        {QStringLiteral("createDate"), createDate},
                        {QStringLiteral("status"), status},
                        {QStringLiteral("isOrder"), isOrder},
                        {QStringLiteral("stockName"), stockName},
                        {QStringLiteral("stockCode"), stockCode},
                        {QStringLiteral("innerCode"), innerCode},
                        {QStringLiteral("marketType"), marketType},
                        {QStringLiteral("statusStr"), statusStr},
                        {QStringLiteral("optionStyleStr"), optionStyleStr},
                        {QStringLiteral("optionCateStr"), optionCateStr},
                        {QStringLiteral("targetName"), targetName},
                        {QStringLiteral("optionRate"), optionRate},
                        {QStringLiteral("userName"), userName},
                        {QStringLiteral("account"), account},
                        {QStringLiteral("cny"), cny},
                        {QStringLiteral("replyDate"), replyDate},
                        {QStringLiteral("orderStateStr"), orderStateStr},
                        {QStringLiteral("orderState"), orderState}};
}

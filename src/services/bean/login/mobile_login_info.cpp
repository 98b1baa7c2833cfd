/*
 * Converts the signed-in user's record, including the list of trade accounts, to and from JSON.
 * Members fall into two groups: most are optional and stay unset when absent, while the last four
 * carry plain defaults. toJson keeps that split, writing null for the first group and a real value
 * for the second.
 */
#include "services/bean/login/mobile_login_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<MobileLoginInfo> MobileLoginInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  MobileLoginInfo out;
  // A missing "list" and an empty one both give an empty list; an account that cannot be parsed
  // fails the whole record.
  out.list = in.list<UserAccountInfo>(QStringLiteral("list"));
  out.token = in.text(QStringLiteral("token"));
  out.realName = in.text(QStringLiteral("realName"));
  out.userId = in.integer(QStringLiteral("userId"));
  out.futuresUserID = in.integer(QStringLiteral("futuresUserID"));
  out.mailNo = in.text(QStringLiteral("mailNo"));
  out.mobile = in.text(QStringLiteral("mobile"));
  out.mobileNo = in.text(QStringLiteral("mobileNo"));
  out.mobileType = in.text(QStringLiteral("mobileType"));
  out.riskAuthState = in.text(QStringLiteral("riskAuthState"));
  out.examineStatus = in.text(QStringLiteral("examineStatus"));
  out.mail = in.text(QStringLiteral("mail"));
  out.male = in.text(QStringLiteral("male"));
  out.grantLoginState = in.integer(QStringLiteral("grantLoginState"));
  out.organUserType = in.integer(QStringLiteral("organUserType"));
  out.rqstate = in.integer(QStringLiteral("rqstate"));
  // value_or falls back to the field's own initial value, so the default is set in one place, the
  // struct. With "state" absent, state stays 0.
  out.annualState = in.integer(QStringLiteral("annualState")).value_or(out.annualState);
  out.annualMark = in.text(QStringLiteral("annualMark")).value_or(out.annualMark);
  out.algorithmState = in.integer(QStringLiteral("algorithmState")).value_or(out.algorithmState);
  out.state = in.integer(QStringLiteral("state")).value_or(out.state);
  // The defaults above also hide a wrongly typed member, since value_or cannot tell it from an
  // absent one; this check is what rejects the record.
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap MobileLoginInfo::toJson() const {
  OrderedJsonMap out;
  // Written as an array even when empty, never as null.
  out.insert(QStringLiteral("list"), jsonList(list));
  out.insert(QStringLiteral("token"), jsonOrNull(token));
  out.insert(QStringLiteral("realName"), jsonOrNull(realName));
  out.insert(QStringLiteral("userId"), jsonOrNull(userId));
  out.insert(QStringLiteral("futuresUserID"), jsonOrNull(futuresUserID));
  out.insert(QStringLiteral("mailNo"), jsonOrNull(mailNo));
  out.insert(QStringLiteral("mobile"), jsonOrNull(mobile));
  out.insert(QStringLiteral("mobileNo"), jsonOrNull(mobileNo));
  out.insert(QStringLiteral("mobileType"), jsonOrNull(mobileType));
  out.insert(QStringLiteral("riskAuthState"), jsonOrNull(riskAuthState));
  out.insert(QStringLiteral("examineStatus"), jsonOrNull(examineStatus));
  out.insert(QStringLiteral("mail"), jsonOrNull(mail));
  out.insert(QStringLiteral("male"), jsonOrNull(male));
  out.insert(QStringLiteral("grantLoginState"), jsonOrNull(grantLoginState));
  out.insert(QStringLiteral("organUserType"), jsonOrNull(organUserType));
  out.insert(QStringLiteral("rqstate"), jsonOrNull(rqstate));
  // These four are not optional, so they are written directly: an absent "annualMark" goes out as
  // "" and an absent "state" as 0.
  out.insert(QStringLiteral("annualState"), annualState);
  out.insert(QStringLiteral("annualMark"), annualMark);
  out.insert(QStringLiteral("algorithmState"), algorithmState);
  out.insert(QStringLiteral("state"), state);
  return out;
}

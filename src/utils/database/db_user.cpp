/*
 * Converts the stored user between its forms: a row read as JSON, an ordered map of column values,
 * and the user data of a sign-in reply. Absence is carried through each conversion as an empty
 * optional and becomes null only in the map. The three conversions list the same 17 fields by
 * hand, so a new column has to be added to each of them as well as to the struct.
 */
#include "utils/database/db_user.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"
#include "services/bean/login/mobile_login_info.h"

// Compares field by field with a default record. A single present value, even 0 or an empty text,
// makes the record non-empty.
bool DBUser::isEmpty() const { return *this == DBUser(); }

DBUser DBUser::fromJson(const QJsonObject& row) {
  JsonFieldReader in(row);
  DBUser u;
  // The reader call has to match the column's type: integer() for the numeric fields, text() for
  // the others. States such as examineStatus and riskAuthState are texts although they sound
  // numeric.
  u.userId = in.integer(QStringLiteral("userId"));
  u.mail = in.text(QStringLiteral("mail"));
  u.mobile = in.text(QStringLiteral("mobile"));
  u.mobileNo = in.text(QStringLiteral("mobileNo"));
  u.mailNo = in.text(QStringLiteral("mailNo"));
  u.mobileType = in.text(QStringLiteral("mobileType"));
  u.examineStatus = in.text(QStringLiteral("examineStatus"));
  u.realName = in.text(QStringLiteral("realName"));
  u.male = in.text(QStringLiteral("male"));
  u.riskAuthState = in.text(QStringLiteral("riskAuthState"));
  u.grantLoginState = in.integer(QStringLiteral("grantLoginState"));
  u.organUserType = in.integer(QStringLiteral("organUserType"));
  u.rqstate = in.integer(QStringLiteral("rqstate"));
  u.annualState = in.integer(QStringLiteral("annualState"));
  u.annualMark = in.text(QStringLiteral("annualMark"));
  u.algorithmState = in.integer(QStringLiteral("algorithmState"));
  u.state = in.integer(QStringLiteral("state"));
  return u;
}

OrderedJsonMap DBUser::toJson() const {
  // Absent fields keep their key, so the map has 17 entries whatever is set: a record holding just
  // userId 7 gives that value and 16 nulls.
  OrderedJsonMap out;
  out.insert(QStringLiteral("userId"), jsonOrNull(userId));
  out.insert(QStringLiteral("mail"), jsonOrNull(mail));
  out.insert(QStringLiteral("mobile"), jsonOrNull(mobile));
  out.insert(QStringLiteral("mobileNo"), jsonOrNull(mobileNo));
  out.insert(QStringLiteral("mailNo"), jsonOrNull(mailNo));
  out.insert(QStringLiteral("mobileType"), jsonOrNull(mobileType));
  out.insert(QStringLiteral("examineStatus"), jsonOrNull(examineStatus));
  out.insert(QStringLiteral("realName"), jsonOrNull(realName));
  out.insert(QStringLiteral("male"), jsonOrNull(male));
  out.insert(QStringLiteral("riskAuthState"), jsonOrNull(riskAuthState));
  out.insert(QStringLiteral("grantLoginState"), jsonOrNull(grantLoginState));
  out.insert(QStringLiteral("organUserType"), jsonOrNull(organUserType));
  out.insert(QStringLiteral("rqstate"), jsonOrNull(rqstate));
  out.insert(QStringLiteral("annualState"), jsonOrNull(annualState));
  out.insert(QStringLiteral("annualMark"), jsonOrNull(annualMark));
  out.insert(QStringLiteral("algorithmState"), jsonOrNull(algorithmState));
  out.insert(QStringLiteral("state"), jsonOrNull(state));
  return out;
}

// Optionals are copied as they are, so a field the reply lacks is absent here too. When such a
// record rewrites a whole row, that column is not preserved from the stored one.
DBUser DBUser::fromMobileLoginInfo(const MobileLoginInfo& info) {
  DBUser u;
  u.userId = info.userId;
  u.mail = info.mail;
  u.mobile = info.mobile;
  u.mobileNo = info.mobileNo;
  u.mailNo = info.mailNo;
  u.mobileType = info.mobileType;
  u.examineStatus = info.examineStatus;
  u.realName = info.realName;
  u.male = info.male;
  u.riskAuthState = info.riskAuthState;
  u.grantLoginState = info.grantLoginState;
  u.organUserType = info.organUserType;
  u.rqstate = info.rqstate;
  u.annualState = info.annualState;
  u.annualMark = info.annualMark;
  u.algorithmState = info.algorithmState;
  u.state = info.state;
  return u;
}

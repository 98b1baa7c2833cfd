#pragma once

#include "services/bean/login/user_account_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The signed-in user as the sign-in and session-resume replies give it.
struct MobileLoginInfo {
  QList<UserAccountInfo> list;
  std::optional<QString> token;
  std::optional<QString> realName;
  std::optional<qint64> userId;
  std::optional<qint64> futuresUserID;
  std::optional<QString> mailNo;
  std::optional<QString> mobile;
  std::optional<QString> mobileNo;
  std::optional<QString> mobileType;
  std::optional<QString> riskAuthState;
  std::optional<QString> examineStatus;
  std::optional<QString> mail;
  std::optional<QString> male;
  std::optional<qint64> grantLoginState;
  std::optional<qint64> organUserType;
  std::optional<qint64> rqstate;
  qint64 annualState = 0;
  QString annualMark;
  qint64 algorithmState = 0;
  qint64 state = 0;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<MobileLoginInfo> fromJson(const QJsonObject& json);
  // Every member in the reply's order; an absent one as null.
  OrderedJsonMap toJson() const;
};

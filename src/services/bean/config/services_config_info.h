#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One entry of the configuration server's list: a server of one role.
struct ServicesConfigInfo {
  QString cnfName;  // role: "financeappapi", "tradestock", "hqsocket", others ignored
  QString svrName;
  qint64 svrType = 0;
  QString svrAddr;  // bare host for the sockets, scheme and host for the REST service
  QString svrPort;  // decimal text
  QString svrUser;
  QString svrPwd;
  QString remark;

  // Nothing unless all eight keys are there with their types; `problem`
  // then names the first key at fault.
  static std::optional<ServicesConfigInfo> fromJson(const QJsonObject& json, QString* problem = nullptr);
  // "cnf_name", "svr_name", "svr_type", "svr_addr", "svr_port", "svr_user", "svr_pwd", "remark".
  OrderedJsonMap toJson() const;
  // "ServicesConfigInfo{cnfName: …, …}" for the console; the user name and
  // password are left out.
  QString toString() const;
};

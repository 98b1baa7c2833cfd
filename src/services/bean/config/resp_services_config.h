#pragma once

#include "services/bean/config/services_config_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct ServerAddresses;

// The configuration server's list, decrypted: a code, a message and the
// server entries in the server's order.
struct RespServicesConfig {
  static constexpr char kRestRole[] = "financeappapi";
  static constexpr char kTradeRole[] = "tradestock";
  static constexpr char kQuoteRole[] = "hqsocket";

  qint64 code = 0;  // 0 and 200 mean success
  QString msg;
  QList<ServicesConfigInfo> data;

  // Nothing unless "code" is an integer, "msg" text and "data" a list of
  // complete entries; `problem` then says what is wrong.
  static std::optional<RespServicesConfig> fromJson(const QJsonObject& json, QString* problem = nullptr);
  // "code", "msg", "data".
  OrderedJsonMap toJson() const;

  // Why the list cannot give the client its addresses: a role it lacks or a
  // port outside 1-65535. Nothing when it can.
  std::optional<QString> addressProblem() const;
  // Sets the REST base and the two socket endpoints from the entries, in
  // order (a role listed twice: the later entry wins).
  void applyTo(ServerAddresses& addresses) const;

  // "RespServicesConfig{code: …, msg: …, data: [ServicesConfigInfo{…}, …]}"
  // without user names or passwords.
  QString toString() const;
};

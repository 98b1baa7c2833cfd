#pragma once

#include "services/bean/login/message_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the notice query; an absent or null "data" is an empty list.
struct RespMessage {
  std::optional<QString> code;
  QList<MessageInfo> data;
  std::optional<QString> msg;
  std::optional<qint64> count;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<RespMessage> fromJson(const QJsonObject& json);
  // Every member in the reply's order; an absent one as null.
  OrderedJsonMap toJson() const;
};

#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One notice of the message centre. `selected` is the list's tick, local to
// the client: false when parsed and never written.
struct MessageInfo {
  std::optional<qint64> id;
  std::optional<QString> noticeName;
  std::optional<QString> noticeContent;
  std::optional<QString> createtime;
  std::optional<qint64> isRead;
  bool selected = false;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<MessageInfo> fromJson(const QJsonObject& json);
  // Every member in the reply's order; an absent one as null.
  OrderedJsonMap toJson() const;
};

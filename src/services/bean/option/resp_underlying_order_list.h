#pragma once

#include "services/bean/option/underlying_order_info.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One page of option orders: `count` is the number over all pages. `code`,
// `count` and `msg` are required; a missing or null `data` is an empty page.
struct RespUnderlyingOrderList {
  QString code;
  qint64 count = 0;
  QList<UnderlyingOrderInfo> data;
  QString msg;

  static std::optional<RespUnderlyingOrderList> fromJson(const QJsonObject& json);
};

#pragma once

#include "services/bean/option/underlying_detail.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The reply of the order detail query: `code`, `data` (the order) and `msg`
// are required.
struct RespUnderlyingOrderDetail {
  QString code;
  UnderlyingDetail data;
  QString msg;

  static std::optional<RespUnderlyingOrderDetail> fromJson(const QJsonObject& json);
};

#pragma once

#include "services/bean/common/json_field_reader.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One element of the candle or time-sharing reply: a record text of the
// chart parsers. The tag only keeps the two element kinds apart.
template <class Tag>
struct StrLineInfo {
  QString strkline;

  static std::optional<StrLineInfo> fromJson(const QJsonObject& json) {
    JsonFieldReader in(json);
    StrLineInfo out;
    out.strkline = in.requiredText(QStringLiteral("strkline"));
    if (!in.ok()) return std::nullopt;
    return out;
  }
  OrderedJsonMap toJson() const { return OrderedJsonMap{{QStringLiteral("strkline"), strkline}}; }
};

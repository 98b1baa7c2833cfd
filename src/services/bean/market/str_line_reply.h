#pragma once

#include "services/bean/common/base_response.h"
#include "services/bean/common/json_field_reader.h"
#include "services/bean/market/market_json.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The candle and time-sharing replies: "data" (a list of record texts) and
// "msg" are required. "code" is taken when it is text; otherwise it reads
// as the text of the member "json" ("null" without one). Nobody reads it:
// success is decided on the envelope before the record is built.
template <class Info>
struct StrLineReply {
  QString code;
  QList<Info> data;
  QString msg;

  static std::optional<StrLineReply> fromJson(const QJsonObject& json) {
    JsonFieldReader in(json);
    StrLineReply out;
    const QJsonValue code = json.value(QStringLiteral("code"));
    out.code = code.isString() ? code.toString() : BaseResponse::valueText(json.value(QStringLiteral("json")));
    out.data = in.template list<Info>(QStringLiteral("data"));
    out.msg = in.requiredText(QStringLiteral("msg"));
    if (!in.ok()) return std::nullopt;
    return out;
  }
  // "code", "data", "msg".
  OrderedJsonMap toJson() const {
    return OrderedJsonMap{
        {QStringLiteral("code"), code},
        {QStringLiteral("data"), marketJsonList(data)},
        {QStringLiteral("msg"), msg},
    };
  }
};

/*
 * Reads and writes the reply that wraps the algorithmic-order configuration. The envelope is
 * checked first and its "data" object is then handed to AlgoTimeInfo, whose refusal refuses the
 * whole reply.
 */
#include "services/bean/trade/resp_algo_time_configure.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<RespAlgoTimeConfigure> RespAlgoTimeConfigure::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespAlgoTimeConfigure out;
  out.code = in.text(QStringLiteral("code"));
  out.msg = in.text(QStringLiteral("msg"));
  const std::optional<QJsonObject> data = in.object(QStringLiteral("data"));
  // `data` is tested on its own because the next line dereferences it; an absent "code" or "msg"
  // is no reason to refuse and stays empty.
  if (!in.ok() || !data) return std::nullopt;
  std::optional<AlgoTimeInfo> info = AlgoTimeInfo::fromJson(*data);
  if (!info) return std::nullopt;
  out.data = std::move(*info);
  return out;
}

OrderedJsonMap RespAlgoTimeConfigure::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("code"), jsonOrNull(code));
  out.insert(QStringLiteral("msg"), jsonOrNull(msg));
  out.insert(QStringLiteral("data"), OrderedJsonValue(data.toJson()));
  return out;
}

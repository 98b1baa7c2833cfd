/*
 * Parses the order detail reply: the outer members first, then the order itself through
 * UnderlyingDetail, whose failure discards the whole reply.
 */
#include "services/bean/option/resp_underlying_order_detail.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RespUnderlyingOrderDetail> RespUnderlyingOrderDetail::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  const std::optional<QString> code = in.code(QStringLiteral("code"));
  const QJsonObject data = in.requiredObject(QStringLiteral("data"));
  const QString msg = in.requiredText(QStringLiteral("msg"));
  if (!code || !in.ok()) return std::nullopt;
  std::optional<UnderlyingDetail> detail = UnderlyingDetail::fromJson(data);
  if (!detail) return std::nullopt;
  // The values are matched to members by position, so they must follow the declaration order code,
  // data, msg.
  return RespUnderlyingOrderDetail{*code, std::move(*detail), msg};
}

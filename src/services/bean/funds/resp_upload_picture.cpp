/*
 * Parses an upload's reply data and writes it back. Both directions use the key "object_id" for
 * objectId, so toJson output can be read again by fromJson.
 */
#include "services/bean/funds/resp_upload_picture.h"

#include "services/bean/common/json_field_reader.h"

std::optional<RespUploadPicture> RespUploadPicture::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespUploadPicture r;
  r.url = in.text(QStringLiteral("url"), QString());
  r.objectId = in.text(QStringLiteral("object_id"), QString());
  if (!in.ok()) return std::nullopt;
  return r;
}

OrderedJsonMap RespUploadPicture::toJson() const { return {{"url", url}, {"object_id", objectId}}; }

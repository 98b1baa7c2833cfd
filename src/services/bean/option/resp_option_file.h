#pragma once

#include "services/bean/option/option_file_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>

#include <optional>

// Reply of a contract file upload. The upload service answers an integer
// `code` and its text under "message"; every member is required, so an
// incomplete reply makes no record (and no file is kept).
struct RespOptionFile {
  qint64 code = 0;
  OptionFileInfo data;
  QString message;

  static std::optional<RespOptionFile> fromJson(const QJsonObject& json);
  // "code", "data", "message".
  OrderedJsonMap toJson() const;

  bool operator==(const RespOptionFile&) const = default;
};

#pragma once

#include "services/bean/option/inquiry_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of the inquiry queries and of an enquiry's quote items. `count` is
// read as an integer and dropped; a missing or null `data` is an empty list.
struct RespInquiryList {
  QString code;
  QList<InquiryInfo> data;
  QString msg;

  static std::optional<RespInquiryList> fromJson(const QJsonObject& json);
  // "code", "data", "msg".
  OrderedJsonMap toJson() const;
};

#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

#include <optional>

// Body of the inquiry query: a list query fills all but `id`, a one-inquiry
// refresh only `id`. Unset keys are written as null.
struct ReqSearchInquiryList {
  std::optional<QString> startTime;
  std::optional<QString> endTime;
  std::optional<QString> status;
  std::optional<qint64> id;
  std::optional<QString> codeOrName;

  OrderedJsonMap toJson() const;
};

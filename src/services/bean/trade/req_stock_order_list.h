#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

#include <optional>

// Body of the stock order query. Every key is written; an unset one as null.
struct ReqStockOrderList {
  std::optional<qint64> cancel;
  std::optional<qint64> type;
  std::optional<QString> startDate;
  std::optional<QString> endDate;
  std::optional<QString> codeOrname;
  std::optional<qint64> algoId;

  OrderedJsonMap toJson() const;
};

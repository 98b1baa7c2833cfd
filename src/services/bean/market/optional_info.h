#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One entry of the user's watchlist as the server lists it. Every key is
// required; "closePrice" is any number (the client does not use it, and a
// fractional one must not make the whole list unreadable) and "stockType"
// may be null, as in the universe records.
struct OptionalInfo {
  qint64 id = 0;
  QString name;
  QString code;
  QString innerCode;
  QString marketNo;
  int type = 0;  // 1 Hong Kong, 2 US, 3 Shanghai/Shenzhen
  double lastPrice = 0;
  double closePrice = 0;
  double riseNum = 0;
  double risePercent = 0;
  int state = 0;
  qint64 modifyTime = 0;
  std::optional<int> stockType;

  static std::optional<OptionalInfo> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
};

// One group of the watchlist; only groups of type 3 (stocks) are shown.
struct OptionalList {
  static constexpr int kStocks = 3;

  int type = 0;
  QList<OptionalInfo> list;

  static std::optional<OptionalList> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
};

#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "kline_chart/minute_info.h"
#include "kline_chart/minute_map.h"

// Input of the time-sharing chart. The parser fills list and preClose; the
// page controller sets the session fields and the decimals.
struct MinuteChartParamInfo {
  QList<MinuteInfo> list;          // points in text order
  std::optional<double> preClose;  // set by the first record
  QString tradeTimes;              // session text "HH:mm-HH:mm|..."
  int totalMinutes = 0;            // slots of the sessions
  int decimals = 2;
  std::optional<MinuteMap> map;  // minute of day -> slot of this chart's sessions
};

#pragma once

#include <QSizeF>
#include <QString>

#include <utility>

#include "kline_chart/pc/minute_pane_input.h"

class QPainter;

// The time-sharing RSI(7) panel on a fixed 0 … 100 scale, with the first
// session's start and the last session's end under it.
class JWRSIPainter {
 public:
  static constexpr double kLegendBand = 20;
  static constexpr double kTimeBand = 20;
  // The line starts at this point: the RSI of earlier points is not formed.
  static constexpr int kFirstPoint = 7;

  explicit JWRSIPainter(const MinutePaneInput& input) : in_(input) {}

  void paint(QPainter& painter, QSizeF size) const;

  // Start of the first session and end of the last ("" for an empty text).
  static std::pair<QString, QString> sessionEnds(const QString& tradeTimes);

 private:
  MinutePaneInput in_;
};

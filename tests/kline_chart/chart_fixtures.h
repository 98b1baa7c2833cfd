#pragma once

#include <QString>
#include <QStringList>

// Reply texts in the form the broker serves them.
namespace chart_fixtures {

// Elements of a one-minute K-line reply, newest first.
inline QStringList kLineReply() {
  return {
      QStringLiteral("10.56|10.58|0|10.52|10.53|3100|20240305093300"),
      QStringLiteral("10.53|10.55|0|10.49|10.50|2800|20240305093200"),
      QStringLiteral("10.50|10.51|0|10.45|10.47|4100|20240305093100"),
      QStringLiteral("10.47|10.50|0|10.40|10.42|9800|20240305093000"),
  };
}

// The first element of a time-sharing reply: the day's points so far.
inline QString minuteReply() {
  return QStringLiteral(
      "10.00|10.02|10.05|1200|20240305093000"
      "+10.03|10.01|800|20240305093100"
      "+10.02|9.87|500|20240305093200");
}

}  // namespace chart_fixtures

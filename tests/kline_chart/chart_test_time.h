#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>

// Epoch milliseconds of a local wall-clock time. The chart tests run in
// Asia/Shanghai (pinned in chart_time_zone.cpp), a zone without daylight
// saving, so every wall-clock time exists exactly once.
inline qint64 localMs(int year, int month, int day, int hour, int minute, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime).toMSecsSinceEpoch();
}

// A trading day used by the session tests, and the day after it.
inline qint64 onDay(int hour, int minute, int second = 0) { return localMs(2024, 3, 5, hour, minute, second); }
inline qint64 onNextDay(int hour, int minute, int second = 0) { return localMs(2024, 3, 6, hour, minute, second); }

#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// Trading days and sessions of the three markets, in local time. A trading
// day is a weekday; the US day starts in the evening of its date and ends
// in the small hours of the next. A day's minute points are every minute of
// every session, both ends included, in session order (as the client's
// minute map counts its slots).
namespace MarketCalendar {

// "HH:mm-HH:mm" sessions joined by "|", by market type (1 Hong Kong, 2 US,
// 3 A share; anything else as A shares).
QString sessionText(int type);

bool isTradingDate(const QDate& date);
QDate previousTradingDate(const QDate& date);
QDate nextTradingDate(const QDate& date);

// The minute points of the trading day `date`, in order.
QList<QDateTime> points(int type, const QDate& date);
// How many points a trading day has (the same every day).
int pointCount(int type);
// Whether a point starts a session that follows a break (no candle ends on it).
QList<bool> breakStarts(int type, const QDate& date);

// The trading day whose first point is the latest at or before `now`.
QDate currentTradingDate(int type, const QDateTime& now);
// How many points of that day lie at or before `now` (all once it closed).
int pointsUpTo(int type, const QDate& date, const QDateTime& now);
// Whether `now` lies within a session of a trading day.
bool isOpen(int type, const QDateTime& now);

}  // namespace MarketCalendar

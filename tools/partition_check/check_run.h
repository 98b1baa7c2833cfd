#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// What every episode of the partition check shares: the run's clock (real
// time, as the kernel's timers are), its printed lines, its failures, and
// waits that turn the event loop until a condition holds.
namespace CheckRun {

void start();
// Milliseconds since start().
qint64 now();
// "12.345" for 12345 ms.
QString secs(qint64 ms);

void say(const QString& line);
// Says "FAIL: <why>" and counts it.
void fail(const QString& why);
int failures();

// Turns the event loop until `done` holds or `limitMs` passed; answers done().
bool waitFor(const std::function<bool()>& done, qint64 limitMs);
// Turns the event loop until the run's clock reads `atMs`: a fault or a
// request placed at a moment of the kernel's timers.
void waitUntil(qint64 atMs);

}  // namespace CheckRun

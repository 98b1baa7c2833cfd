/*
 * Keeps the run's clock and failure count as function-local statics shared by every episode,
 * prints lines flushed at once, and waits without blocking the sockets. start() has to run before
 * any other call that reads the clock, because an unstarted QElapsedTimer gives no usable elapsed
 * time.
 */
#include "check_run.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

QElapsedTimer& runClock() {
  static QElapsedTimer clock;
  return clock;
}

int& failureCount() {
  static int count = 0;
  return count;
}

}  // namespace

void CheckRun::start() { runClock().start(); }

qint64 CheckRun::now() { return runClock().elapsed(); }

QString CheckRun::secs(qint64 ms) { return QString::number(double(ms) / 1000.0, 'f', 3); }

void CheckRun::say(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

void CheckRun::fail(const QString& why) {
  ++failureCount();
  say(QStringLiteral("FAIL: %1").arg(why));
}

int CheckRun::failures() { return failureCount(); }

bool CheckRun::waitFor(const std::function<bool()>& done, qint64 limitMs) {
  if (done()) return true;
  const qint64 until = now() + limitMs;
  QEventLoop loop;
  QTimer tick;
  // Polls every 10 ms from a nested loop, so socket events are still handled between polls; `done`
  // may run many times and once more after the loop.
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (done() || now() >= until) loop.quit();
  });
  tick.start(10);
  loop.exec();
  return done();
}

void CheckRun::waitUntil(qint64 atMs) {
  // The extra second keeps the limit from ending the wait before the clock reads `atMs`; a moment
  // already past returns at once.
  waitFor([atMs] { return now() >= atMs; }, std::max<qint64>(0, atMs - now()) + 1000);
}

#pragma once

#include "utils/seams/clock_timer.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// Coalesces bursts of pushed changes into one refresh per tag: a trigger
// moves the end of the tag's quiet period; when it ends without a new
// trigger, a fixed delay runs and then the tag's action. A trigger during
// that delay starts a new quiet period, so a second action follows the
// first. Timers come from the clock seam and belong to `context`.
//
// A flood of triggers makes no timers: the tag's burst keeps one quiet timer
// whose deadline each trigger moves. The timer lives for its burst only, so
// that a debouncer living longer than a clock (tests replace the clock seam)
// never arms a timer of a clock that has gone.
class RefreshDebouncer {
 public:
  static constexpr qint64 kQuietMs = 500;
  static constexpr qint64 kDelayMs = 500;

  explicit RefreshDebouncer(QObject* context) : context_(context) {}

  void trigger(const QString& tag, std::function<void()> action);
  // Forgets every action still waiting, in its quiet period or its delay.
  void cancelAll();

 private:
  struct Pending {
    QPointer<ClockTimer> quiet;
    std::function<void()> action;
  };

  void quietEnded(const QString& tag);

  QObject* context_;
  QHash<QString, Pending> pending_;
  QList<QPointer<ClockTimer>> delays_;  // fired ones delete themselves
};

/*
 * Runs the count as a small state machine: start() fills secondsLeft_, tick() takes it down, and
 * running() is derived from it and holdingZero_. requesting_ is kept apart from the count, so a
 * request and a count can overlap.
 */
#include "widgets/form/code_countdown.h"

#include "utils/seams/clock.h"
#include "utils/translation/texts.h"

void CodeCountdown::start() {
  secondsLeft_ = kSeconds;
  holdingZero_ = false;
  // A restart reuses the timer, so two timers never tick the same count.
  if (timer_)
    timer_->start(kTickMs);
  else
    timer_ = Seams::clock().repeating(this, kTickMs, [this] { tick(); });
  Q_EMIT changed();
}

QString CodeCountdown::label() const {
  if (running() && (secondsLeft_ < kSeconds || labels_.showsTheFullCount))
    return QString::number(secondsLeft_) + QLatin1Char(labels_.unit);
  if (running() || !ranOnce_) return Texts::tr(QStringLiteral("获取验证码"));
  return Texts::tr(QString::fromUtf8(labels_.afterARunKey));
}

void CodeCountdown::requestStarted() {
  requesting_ = true;
  Q_EMIT changed();
}

void CodeCountdown::requestFailed() {
  requesting_ = false;
  Q_EMIT changed();
}

void CodeCountdown::requestSucceeded() {
  // Cleared before start(), whose changed() would otherwise find the request still on.
  requesting_ = false;
  if (!running()) {
    start();
    return;
  }
  Q_EMIT changed();
}

void CodeCountdown::tick() {
  if (holdingZero_) {
    holdingZero_ = false;
  } else {
    if (secondsLeft_ > 0) --secondsLeft_;
    // With holdsZero the sixtieth tick reaches 0 and sets the hold, so running() stays true; the
    // sixty-first clears it and stops the timer.
    if (secondsLeft_ == 0 && labels_.holdsZero) holdingZero_ = true;
  }
  if (!running()) {
    if (timer_) timer_->stop();
    ranOnce_ = true;
  }
  Q_EMIT changed();
}

/*
 * Tracks a code request and the wait after it, emitting changed so that a view can read text and
 * enabled state again.
 */
#include "pages/setting/code_countdown.h"

#include "utils/seams/clock.h"
#include "utils/translation/texts.h"

QString CodeCountdown::codeButtonText() const {
  if (seconds_ == kSeconds) return Texts::tr(QStringLiteral("获取验证码"));
  return QString::number(seconds_) + QLatin1Char('S');
}

bool CodeCountdown::running() const { return timer_ && timer_->isActive(); }

void CodeCountdown::requestStarted() {
  requesting_ = true;
  Q_EMIT changed();
}

void CodeCountdown::requestFailed() {
  requesting_ = false;
  Q_EMIT changed();
}

void CodeCountdown::requestSucceeded() {
  requesting_ = false;
  if (seconds_ == kSeconds && !running()) timer_ = Seams::clock().repeating(this, kTickMs, [this] { tick(); });
  Q_EMIT changed();
}

// From 60, the first tick gives 59, the 59th gives 1 and the 60th stops the timer and restores 60.
// Stopping comes before changed, so listeners already find the button enabled.
void CodeCountdown::tick() {
  if (seconds_ > 1) {
    --seconds_;
  } else {
    if (timer_) timer_->stop();
    seconds_ = kSeconds;
  }
  Q_EMIT changed();
}

/*
 * Moves a get-code control through its countdown: tap() checks the address, disables the control
 * and starts a repeating timer, and each tick() lowers the seconds until the control opens again
 * with a retry label.
 */
#include "pages/login/email_code_countdown.h"

#include "utils/seams/clock.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <QRegularExpression>

EmailCodeCountdown::EmailCodeCountdown(QObject* parent) : QObject(parent), label_(Texts::tr(QStringLiteral("获取验证码"))) {}

bool EmailCodeCountdown::acceptsEmail(const QString& email) {
  static const QRegularExpression rule(
      QStringLiteral("\\A(?:[^<>()\\[\\]\\\\.,;:\\s@\"]+(?:\\.[^<>()\\[\\]\\\\.,;:\\s@\"]+)*|\".+\")"
                     "@(?:\\[[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\]|(?:[a-zA-Z\\-0-9]+\\.)+[a-zA-Z]{2,})\\z"),
      QRegularExpression::UseUnicodePropertiesOption);
  return rule.match(email).hasMatch();
}

void EmailCodeCountdown::tap(const QString& email, const std::function<void()>& send) {
  if (!enabled_) return;
  if (!acceptsEmail(email)) {
    Seams::toast().toast(Texts::tr(QStringLiteral("请输入正确的邮箱格式")));
    return;
  }
  seconds_ = kSeconds;
  enabled_ = false;
  label_ = QString::number(seconds_) + QLatin1Char('s');
  // The old timer may still run for one tick after the count reached zero. Without dropping it,
  // two timers would lower the same seconds.
  if (timer_) timer_->deleteLater();
  timer_ = Seams::clock().repeating(this, kTickMs, [this] { tick(); });
  // Views learn of the disabled state before the sending starts.
  Q_EMIT changed();
  if (send) send();
}

void EmailCodeCountdown::tick() {
  // The 60th tick enables the control; the 61st only stops the timer, unless a new tap has
  // replaced it.
  if (seconds_ == 0) {
    if (timer_) timer_->stop();
    return;
  }
  --seconds_;
  label_ = QString::number(seconds_) + QLatin1Char('s');
  if (seconds_ == 0) {
    enabled_ = true;
    label_ = Texts::tr(QStringLiteral("重新获取"));
  }
  Q_EMIT changed();
}

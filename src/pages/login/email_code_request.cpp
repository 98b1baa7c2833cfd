/*
 * Gates a get-code tap in a fixed order: a running countdown swallows it, a bad address gets a
 * toast, and only then do the countdown and the sending start.
 */
#include "pages/login/email_code_request.h"

#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/form/code_countdown.h"

#include <QRegularExpression>

namespace EmailCodeRequest {

bool acceptsEmail(const QString& email) {
  static const QRegularExpression rule(
      QStringLiteral(
          "\\A(?:[^<>()\\[\\]\\\\.,;:\\s@\"]+(?:\\.[^<>()\\[\\]\\\\.,;:\\s@\"]+)*|\".+\")"
          "@(?:\\[[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\]|(?:[a-zA-Z\\-0-9]+\\.)+[a-zA-Z]{2,})\\z"),
      QRegularExpression::UseUnicodePropertiesOption);
  // The pattern is anchored at both ends, so a space before or after the address makes it fail.
  return rule.match(email).hasMatch();
}

void tap(CodeCountdown* countdown, const QString& email, const std::function<void()>& send) {
  if (!countdown->enabled()) return;
  if (!acceptsEmail(email)) {
    Seams::toast().toast(Texts::tr(QStringLiteral("请输入正确的邮箱格式")));
    return;
  }
  countdown->start();
  // An empty callback is allowed: the countdown then runs without a sending.
  if (send) send();
}

}  // namespace EmailCodeRequest

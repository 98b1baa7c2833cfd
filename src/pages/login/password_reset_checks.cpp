/*
 * Tests the reset inputs one by one and stops at the first failure; emptiness comes before
 * equality, since two empty passwords would compare as equal.
 */
#include "pages/login/password_reset_checks.h"

#include "utils/translation/texts.h"

QString PasswordResetChecks::firstFailure(const QString& code, const QString& password, const QString& confirm) {
  if (code.isEmpty()) return Texts::tr(QStringLiteral("请输入验证码"));
  if (password.isEmpty()) return Texts::tr(QStringLiteral("请输入新密码"));
  if (confirm.isEmpty()) return Texts::tr(QStringLiteral("请再次输入新密码"));
  if (password != confirm) return Texts::tr(QStringLiteral("两次输入的密码不一致"));
  return QString();
}

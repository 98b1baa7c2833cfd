// QDUtils: e-mail texts, caret placement and the password digest.
#include "utils/common/qd_utils.h"

#include <QCryptographicHash>
#include <QRegularExpression>

QString QDUtils::emailStar(const QString& text) {
  if (text.isEmpty()) return text;
  const QStringList pieces = text.split(QLatin1Char('@'));
  QString local = pieces.first();
  if (local.size() > 2) local = local.front() + QStringLiteral("*****") + local.back();
  // Without "@" the masked text alone: repeating the whole text would undo the mask.
  if (pieces.size() == 1) return local;
  return local + QLatin1Char('@') + pieces.last();
}

bool QDUtils::isEmail(const QString& text) {
  // \w spelled out: word characters are ASCII only.
  static const QRegularExpression email(
      QStringLiteral("\\A[A-Za-z0-9_]+([-+.][A-Za-z0-9_]+)*@[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*\\.[A-Za-z0-9_]+([-.][A-"
                     "Za-z0-9_]+)*\\z"));
  return email.match(text).hasMatch();
}

QDUtils::EditingValue QDUtils::cursorLeft(const QString& text) { return EditingValue{text, 0, true}; }

QDUtils::EditingValue QDUtils::cursorRight(const QString& text) { return EditingValue{text, text.size(), false}; }

QString QDUtils::stringMD5(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

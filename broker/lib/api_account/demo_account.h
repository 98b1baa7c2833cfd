#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

// The one demo customer the local broker knows. The README names the e-mail
// and password so that a person can sign in to a locally running client.
namespace DemoAccount {

inline constexpr qint64 kUserId = 42;
inline constexpr char kEmail[] = "demo@seldra.local";
inline constexpr char kPassword[] = "Demo1234";
inline constexpr char kRealName[] = "陈示例";
inline constexpr char kMobile[] = "61234567";
inline constexpr char kMobileType[] = "852";
// The securities trade account (account type "3") and its trade password.
inline constexpr char kTradeAccount[] = "80001234";
inline constexpr char kTradePassword[] = "123456";
inline constexpr char kTradeAccountType[] = "3";

// What the client sends for a password: the lower-case hex MD5 of its UTF-8 bytes.
inline QString md5Hex(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

}  // namespace DemoAccount

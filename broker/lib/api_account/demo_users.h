#pragma once

#include <QList>
#include <QString>

#include <optional>

// One customer of the local broker, as the broker keeps it while it runs.
// Passwords are kept as the lower-case hex MD5 digests the client sends.
struct BrokerUser {
  qint64 userId = 0;
  QString mail;
  QString accountName;  // signs in by password in place of the e-mail
  QString realName;
  QString mobile;
  QString mobileType;
  QString loginPasswordMd5;
  QString tradePasswordMd5;
  QString tradeAccountNo;
  // The securities account's status while not logged in: "2" opened (needs
  // the trade password), "0" not opened; nothing: no securities account.
  std::optional<QString> accountStatus;
  bool grantLogin = false;
  bool tradeLoggedIn = false;
  // A financing contract close to its end: the securities account's record
  // carries "expireRemind" 1 with this date and application.
  std::optional<QString> financeExpireDate;
  qint64 financeApplyId = 0;
};

// The customers the broker starts with, one for each way the sign-in can go.
// User 42 (DemoAccount) comes first; every seeded user signs in with the
// password kPassword and, when it has a securities account, trades with
// kTradePassword.
namespace DemoUsers {

inline constexpr char kPassword[] = "Demo1234";
inline constexpr char kTradePassword[] = "123456";

// No securities account: straight to the main window.
inline constexpr qint64 kNoAccountId = 43;
inline constexpr char kNoAccountEmail[] = "noaccount@seldra.local";
inline constexpr char kNoAccountName[] = "noaccount";
// A securities account that is not opened (status "0"): straight to the main window.
inline constexpr qint64 kNotOpenedId = 44;
inline constexpr char kNotOpenedEmail[] = "notopened@seldra.local";
inline constexpr char kNotOpenedName[] = "notopened";
inline constexpr char kNotOpenedAccount[] = "80004444";
// Automatic trade-account login granted: no trade password asked.
inline constexpr qint64 kAutoLoginId = 45;
inline constexpr char kAutoLoginEmail[] = "autologin@seldra.local";
inline constexpr char kAutoLoginName[] = "autologin";
inline constexpr char kAutoLoginAccount[] = "80004545";
// A financing contract about to expire: the main window reminds of it.
inline constexpr qint64 kRemindId = 46;
inline constexpr char kRemindEmail[] = "remind@seldra.local";
inline constexpr char kRemindName[] = "remind";
inline constexpr char kRemindAccount[] = "80004646";
inline constexpr char kRemindExpireDate[] = "2026-12-31";
inline constexpr qint64 kRemindApplyId = 7046;

QList<BrokerUser> seeded();

}  // namespace DemoUsers

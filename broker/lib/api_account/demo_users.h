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
  // The customer asked not to be reminded ("不再提醒"): later logins carry
  // "expireRemind" 0.
  bool financeRemindOff = false;
  // What the signed-in user's record says of the customer: securities
  // lending (1 on), algorithmic orders (1 on; nothing: no key at all, as for
  // an institution), the kind of customer (0 person, 1 corporate, -1
  // institution) and the user state (2 frozen).
  qint64 rqstate = 0;
  std::optional<qint64> algorithmState = 0;
  qint64 organUserType = 0;
  qint64 state = 0;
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
// Securities lending and algorithmic orders on: a lending line of 2,000
// shares on a held Hong Kong stock.
inline constexpr qint64 kTraderId = 47;
inline constexpr char kTraderEmail[] = "trader@seldra.local";
inline constexpr char kTraderName[] = "trader";
inline constexpr char kTraderAccount[] = "80004747";
// An institution (organUserType -1), whose record has no algorithmState key.
inline constexpr qint64 kOrganId = 48;
inline constexpr char kOrganEmail[] = "organ@seldra.local";
inline constexpr char kOrganName[] = "organ";
inline constexpr char kOrganAccount[] = "80004848";
// A frozen user (state 2): signs in, but may not trade.
inline constexpr qint64 kFrozenId = 49;
inline constexpr char kFrozenEmail[] = "frozen@seldra.local";
inline constexpr char kFrozenName[] = "frozen";
inline constexpr char kFrozenAccount[] = "80004949";
// A corporate customer (organUserType 1).
inline constexpr qint64 kCorporateId = 50;
inline constexpr char kCorporateEmail[] = "corporate@seldra.local";
inline constexpr char kCorporateName[] = "corporate";
inline constexpr char kCorporateAccount[] = "80005050";

QList<BrokerUser> seeded();

}  // namespace DemoUsers

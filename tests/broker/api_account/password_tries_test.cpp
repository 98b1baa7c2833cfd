// The broker's count of wrong passwords as a client meets it through the
// routes: five wrong trade passwords in a row refuse every route that checks
// it for fifteen minutes, ten wrong login passwords an hour refuse every way
// of signing in by password and the change, the right password included;
// each account's count is its own, a right password clears it, a reset by
// e-mail code ends it, and no reply tells who is a customer.
#include "broker/broker_rest_fixture.h"

#include "api_account/account_book.h"
#include "api_account/demo_account.h"
#include "api_account/demo_users.h"
#include "api_account/password_tries.h"

#include "broker_clock.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

// Named: the test programs build in unity batches.
namespace password_tries_test {

constexpr qint64 kDemo = DemoAccount::kUserId;
constexpr qint64 kTrader = DemoUsers::kTraderId;
constexpr qint64 kMinute = 60 * 1000;
const QString kTradePassword = QString::fromLatin1(DemoUsers::kTradePassword);
const QString kLoginPassword = QString::fromLatin1(DemoUsers::kPassword);
const QString kWrongTrade = QStringLiteral("000000");
const QString kWrongLogin = QStringLiteral("Guess1234");
// Replies as text gtest prints.
const std::string kWrongSignIn = "账号或密码错误";
const std::string kWrongTradeReply = "交易密码错误";
const std::string kWrongOldReply = "原密码错误";
const std::string kTradeRefusal = PasswordTries::tooManyTradeTriesText().toStdString();
const std::string kLoginRefusal = PasswordTries::tooManyLoginTriesText().toStdString();

// The routes that check the trade password, and their reply to a wrong one.
enum class TradeRoute { kAccountLogin, kChange, kGrant, kRevoke };
constexpr TradeRoute kTradeRoutes[] = {TradeRoute::kAccountLogin, TradeRoute::kChange, TradeRoute::kGrant,
                                       TradeRoute::kRevoke};
const char* nameOf(TradeRoute route) {
  switch (route) {
    case TradeRoute::kAccountLogin: return "securities account login";
    case TradeRoute::kChange: return "trade-password change";
    case TradeRoute::kGrant: return "automatic-login grant";
    case TradeRoute::kRevoke: return "automatic-login revocation";
  }
  return "";
}
std::string wrongTextOf(TradeRoute route) { return route == TradeRoute::kChange ? kWrongOldReply : kWrongTradeReply; }

class PasswordTriesTest : public BrokerRestFixture {
 protected:
  AccountBook& book() { return AccountBook::of(broker()); }

  // "ok" for a success, else the reply's message.
  static std::string outcome(const QJsonObject& reply) {
    const QJsonValue code = reply.value("code");
    return code == QJsonValue(QStringLiteral("0")) || code == QJsonValue(0)
               ? "ok"
               : reply.value("msg").toString().toStdString();
  }

  // `uid`'s trade password tried as `password` through `route`; a taken
  // change sets it to "654321".
  std::string tradeTry(TradeRoute route, qint64 uid, const QString& password) {
    const QString account = book().user(uid)->tradeAccountNo;
    const QString md5 = DemoAccount::md5Hex(password);
    switch (route) {
      case TradeRoute::kAccountLogin:
        return outcome(call(QStringLiteral("FinanceAppAPI/user/loginByTradeAccount"),
                            {{"type", 3}, {"account", account}, {"pwd", md5}}, uid));
      case TradeRoute::kChange:
        return outcome(call(
            QStringLiteral("FinanceAppAPI/users/modifyPwdByAccount"),
            {{"oldPwd", password}, {"newPwd", "654321"}, {"repeatNewPwd", "654321"}, {"accountNo", account}}, uid));
      case TradeRoute::kGrant:
        return outcome(call(QStringLiteral("FinanceAppAPI/user/setGrantLogin"), {{"pwd", md5}}, uid));
      case TradeRoute::kRevoke:
        return outcome(call(QStringLiteral("FinanceAppAPI/user/cancelGrantLogin"), {{"pwd", md5}}, uid));
    }
    return {};
  }
  // The sign-in by password with an e-mail address or account name.
  QJsonObject signInReply(const QString& login, const QString& password) {
    const QString md5 = DemoAccount::md5Hex(password);
    return call(QStringLiteral("FinanceAppAPI/user/userLogin"),
                {{"email", login}, {"login_type", 2}, {"captcha", md5}, {"entry_point", 1}, {"password", md5}}, 0);
  }
  std::string signIn(const QString& login, const QString& password) { return outcome(signInReply(login, password)); }
  // The login password changed from `old` in the session of `token`.
  std::string changeLoginPassword(qint64 uid, const QString& token, const QString& old) {
    return outcome(call(QStringLiteral("FinanceAppAPI/users/modifyPwd"),
                        {{"token", token}, {"oldPwd", old}, {"newPwd", "Fresh5678"}, {"repeatNewPwd", "Fresh5678"}},
                        uid));
  }
  // An account code mailed to `address` (no session needed).
  QString accountCode(const QString& address) {
    EXPECT_EQ(outcome(call(QStringLiteral("FinanceAppAPI/user/sendMessage"), {{"email", address}}, 0)), "ok");
    return mailedCode(address).value_or(QString());
  }

  void lockTradePassword(qint64 uid) {
    for (int n = 0; n < PasswordTries::kMaxTradeTries; ++n)
      ASSERT_EQ(tradeTry(TradeRoute::kAccountLogin, uid, kWrongTrade), kWrongTradeReply);
    ASSERT_EQ(tradeTry(TradeRoute::kAccountLogin, uid, kTradePassword), kTradeRefusal);
  }
  void lockLoginPassword(const QString& login) {
    for (int n = 0; n < PasswordTries::kMaxLoginTriesPerWindow; ++n)
      ASSERT_EQ(signIn(login, kWrongLogin), kWrongSignIn);
    ASSERT_EQ(signIn(login, kLoginPassword), kLoginRefusal);
  }
};

// Five wrong trade passwords in a row, through its routes in turn, refuse
// every route's next try, the right password's too, and change nothing,
// until fifteen minutes after the last wrong one on the broker's clock.
TEST_F(PasswordTriesTest, FiveWrongTradePasswordsRefuseEveryRouteForFifteenMinutes) {
  const TradeRoute guesses[] = {TradeRoute::kAccountLogin, TradeRoute::kChange, TradeRoute::kGrant, TradeRoute::kRevoke,
                                TradeRoute::kAccountLogin};
  static_assert(std::size(guesses) == PasswordTries::kMaxTradeTries);
  for (const TradeRoute route : guesses) {
    clock().advance(kMinute);
    EXPECT_EQ(tradeTry(route, kDemo, kWrongTrade), wrongTextOf(route)) << nameOf(route);
  }
  const qint64 lastWrong = clock().nowMs();
  for (const TradeRoute route : kTradeRoutes) {
    clock().advance(kMinute);
    EXPECT_EQ(tradeTry(route, kDemo, kTradePassword), kTradeRefusal) << nameOf(route);
  }
  EXPECT_TRUE(book().checkTradePassword(kTradePassword)) << "the refused change changed the password";
  EXPECT_FALSE(book().grantLogin());
  EXPECT_FALSE(book().tradeLoggedIn());

  clock().setFixed(lastWrong + PasswordTries::kTradeLockMs - 1);
  EXPECT_EQ(tradeTry(TradeRoute::kAccountLogin, kDemo, kTradePassword), kTradeRefusal);
  clock().setFixed(lastWrong + PasswordTries::kTradeLockMs);
  EXPECT_EQ(tradeTry(TradeRoute::kAccountLogin, kDemo, kTradePassword), "ok");
  EXPECT_TRUE(book().tradeLoggedIn());
}

// The login password's count is the account's, whichever name signs in and
// whichever session changes it: ten wrong tries in an hour, by e-mail, by
// account name and by two sessions' changes, refuse the right password every
// way until the oldest is an hour old. The sign-in by e-mail code stays open.
TEST_F(PasswordTriesTest, TenWrongLoginPasswordsAnHourRefuseEveryWayIn) {
  const QString mail = QString::fromLatin1(DemoUsers::kTraderEmail);
  const QString name = QString::fromLatin1(DemoUsers::kTraderName);
  const QString sessionA = signInReply(mail, kLoginPassword).value("data").toObject().value("token").toString();
  const QString sessionB = signInReply(name, kLoginPassword).value("data").toObject().value("token").toString();
  ASSERT_FALSE(sessionA.isEmpty() || sessionB.isEmpty() || sessionA == sessionB);

  const std::function<std::string()> guesses[] = {
      [&] { return signIn(mail, kWrongLogin); },
      [&] { return signIn(name, kWrongLogin); },
      [&] { return changeLoginPassword(kTrader, sessionA, kWrongLogin); },
      [&] { return changeLoginPassword(kTrader, sessionB, kWrongLogin); },
  };
  const qint64 first = clock().nowMs();
  for (int n = 0; n < PasswordTries::kMaxLoginTriesPerWindow; ++n) {
    if (n > 0) clock().advance(kMinute);
    const std::string reply = guesses[n % 4]();
    EXPECT_EQ(reply, n % 4 < 2 ? kWrongSignIn : kWrongOldReply) << n;
  }
  EXPECT_EQ(signIn(mail, kLoginPassword), kLoginRefusal);
  EXPECT_EQ(signIn(name, kLoginPassword), kLoginRefusal);
  EXPECT_EQ(changeLoginPassword(kTrader, sessionB, kLoginPassword), kLoginRefusal);
  EXPECT_EQ(book().user(kTrader)->loginPasswordMd5, DemoAccount::md5Hex(kLoginPassword));
  EXPECT_EQ(
      outcome(call(
          QStringLiteral("FinanceAppAPI/user/userLogin"),
          {{"email", mail}, {"login_type", 1}, {"captcha", accountCode(mail)}, {"entry_point", 1}, {"password", ""}},
          0)),
      "ok");

  clock().setFixed(first + PasswordTries::kLoginWindowMs);
  EXPECT_EQ(signIn(name, kLoginPassword), kLoginRefusal) << "the oldest is not past the hour";
  clock().setFixed(first + PasswordTries::kLoginWindowMs + 1);
  EXPECT_EQ(signIn(name, kLoginPassword), "ok");
}

// The count is of wrong tries in a row (the trade password) or since the
// last right one (the login password): a customer who gets it right before
// the bound, round after round, is never refused; the bound still holds.
TEST_F(PasswordTriesTest, ARightPasswordClearsTheCount) {
  struct Case {
    const char* password;
    int bound;
    std::function<std::string(const QString&)> attempt;
    QString right, wrong;
    std::string wrongReply, refusal;
  };
  const QString mail = QString::fromLatin1(DemoAccount::kEmail);
  const Case cases[] = {
      {"trade", PasswordTries::kMaxTradeTries,
       [&](const QString& pwd) { return tradeTry(TradeRoute::kAccountLogin, kDemo, pwd); }, kTradePassword, kWrongTrade,
       kWrongTradeReply, kTradeRefusal},
      {"login", PasswordTries::kMaxLoginTriesPerWindow, [&](const QString& pwd) { return signIn(mail, pwd); },
       kLoginPassword, kWrongLogin, kWrongSignIn, kLoginRefusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    for (int round = 0; round < 3; ++round) {
      for (int n = 0; n < c.bound - 1; ++n) EXPECT_EQ(c.attempt(c.wrong), c.wrongReply);
      EXPECT_EQ(c.attempt(c.right), "ok") << round;
    }
    for (int n = 0; n < c.bound; ++n) EXPECT_EQ(c.attempt(c.wrong), c.wrongReply);
    EXPECT_EQ(c.attempt(c.right), c.refusal);
  }
}

// One customer's refused passwords leave another's alone.
TEST_F(PasswordTriesTest, OneAccountsRefusalLeavesAnotherAlone) {
  lockTradePassword(kDemo);
  lockLoginPassword(QString::fromLatin1(DemoAccount::kEmail));
  if (HasFatalFailure()) return;
  EXPECT_EQ(tradeTry(TradeRoute::kAccountLogin, kTrader, kWrongTrade), kWrongTradeReply);
  EXPECT_EQ(tradeTry(TradeRoute::kAccountLogin, kTrader, kTradePassword), "ok");
  EXPECT_EQ(signIn(QString::fromLatin1(DemoUsers::kTraderName), kWrongLogin), kWrongSignIn);
  EXPECT_EQ(signIn(QString::fromLatin1(DemoUsers::kTraderName), kLoginPassword), "ok");
  EXPECT_EQ(tradeTry(TradeRoute::kAccountLogin, kDemo, kTradePassword), kTradeRefusal);
  EXPECT_EQ(signIn(QString::fromLatin1(DemoAccount::kTradeAccount), kLoginPassword), kLoginRefusal);
}

// A reset by e-mail code sets a new password, and the customer who forgot
// the old one signs in with the new one at once, refused tries or not.
TEST_F(PasswordTriesTest, AResetByEmailCodeEndsTheRefusal) {
  const QString mail = QString::fromLatin1(DemoAccount::kEmail);
  lockTradePassword(kDemo);
  lockLoginPassword(mail);
  if (HasFatalFailure()) return;
  EXPECT_EQ(outcome(call(QStringLiteral("FinanceAppAPI/users/resetLoginPasswd"),
                         {{"key", ""},
                          {"code", accountCode(mail)},
                          {"passwd", "Fresh5678"},
                          {"retPasswd", "Fresh5678"},
                          {"email", mail}},
                         0)),
            "ok");
  EXPECT_EQ(signIn(mail, QStringLiteral("Fresh5678")), "ok");
  EXPECT_EQ(outcome(call(QStringLiteral("FinanceAppAPI/users/resetTradePasswd"),
                         {{"key", ""},
                          {"code", accountCode(mail)},
                          {"passwd", "654321"},
                          {"account", QString::fromLatin1(DemoAccount::kTradeAccount)},
                          {"retPasswd", "654321"},
                          {"mail", mail}},
                         0)),
            "ok");
  EXPECT_EQ(tradeTry(TradeRoute::kAccountLogin, kDemo, QStringLiteral("654321")), "ok");
}

// A name no customer has is answered try by try as a customer's name is,
// the refusal included.
TEST_F(PasswordTriesTest, ANameNoCustomerHasIsAnsweredAsACustomers) {
  const auto script = [&](const QString& login) {
    std::vector<std::string> replies;
    for (int n = 0; n <= PasswordTries::kMaxLoginTriesPerWindow; ++n) {
      clock().advance(kMinute);
      replies.push_back(signIn(login, kWrongLogin));
    }
    return replies;
  };
  const std::vector<std::string> customers = script(QString::fromLatin1(DemoUsers::kTraderEmail));
  EXPECT_EQ(customers.back(), kLoginRefusal);
  EXPECT_EQ(script(QStringLiteral("nobody@seldra.local")), customers);
}

// Forgetting the counts of an hour gone forgets nothing a count still holds:
// a customer's tries of the last hour (the newest recent, the oldest not)
// outlive the sweeps that many other names set off.
TEST_F(PasswordTriesTest, TheSweepOfOldCountsKeepsTheHoursTries) {
  PasswordTries& tries = PasswordTries::of(broker());
  const auto wrong = [&] { return tries.judge(PasswordTries::Password::kLogin, kTrader, false); };
  EXPECT_EQ(wrong(), PasswordTries::Check::kWrong);
  clock().advance(50 * kMinute);
  for (int n = 1; n < PasswordTries::kMaxLoginTriesPerWindow; ++n) EXPECT_EQ(wrong(), PasswordTries::Check::kWrong);
  clock().advance(11 * kMinute);  // the first try is out of the hour, the nine others are not
  for (int n = 0; n < 5000; ++n) tries.judgeUnknown(QStringLiteral("nobody-%1@seldra.local").arg(n));
  EXPECT_EQ(wrong(), PasswordTries::Check::kWrong);
  EXPECT_EQ(tries.judge(PasswordTries::Password::kLogin, kTrader, true), PasswordTries::Check::kLocked);
}

// Names no customer has are counted in bounded memory, whatever number of
// them arrive within the hour: the name tried longest ago is forgotten past
// the bound. A customer's count stays exact beside them: a lock taken before
// the flood holds to its minute, and nine tries before it plus one after
// still lock.
TEST_F(PasswordTriesTest, TheCountsOfUnknownNamesStayBoundedAndACustomersStayExact) {
  PasswordTries& tries = PasswordTries::of(broker());
  const auto login = [&](qint64 uid, bool right) { return tries.judge(PasswordTries::Password::kLogin, uid, right); };
  const auto trade = [&](qint64 uid, bool right) { return tries.judge(PasswordTries::Password::kTrade, uid, right); };
  for (int n = 0; n < PasswordTries::kMaxTradeTries; ++n) trade(kDemo, false);
  for (int n = 0; n < PasswordTries::kMaxLoginTriesPerWindow; ++n) login(kDemo, false);
  for (int n = 0; n < PasswordTries::kMaxLoginTriesPerWindow - 1; ++n) login(kTrader, false);
  const qint64 locked = clock().nowMs();

  constexpr int kNames = 300'000;
  for (int n = 0; n < kNames; ++n) {
    if (n % 1000 == 0) clock().advance(100);  // a few minutes in all
    tries.judgeUnknown(QStringLiteral("nobody-%1@seldra.local").arg(n));
  }
  EXPECT_LE(tries.countedNames(), PasswordTries::kMaxUnknownNames);
  const QString last = QStringLiteral("nobody-%1@seldra.local").arg(kNames - 1);
  for (int n = 1; n < PasswordTries::kMaxLoginTriesPerWindow; ++n)
    EXPECT_EQ(tries.judgeUnknown(last), PasswordTries::Check::kWrong) << n;
  EXPECT_EQ(tries.judgeUnknown(last), PasswordTries::Check::kLocked) << "the newest name keeps its count";

  EXPECT_EQ(login(kTrader, false), PasswordTries::Check::kWrong);
  EXPECT_EQ(login(kTrader, true), PasswordTries::Check::kLocked);
  EXPECT_EQ(login(kDemo, true), PasswordTries::Check::kLocked);
  EXPECT_EQ(trade(kDemo, true), PasswordTries::Check::kLocked);
  clock().setFixed(locked + PasswordTries::kTradeLockMs - 1);
  EXPECT_EQ(trade(kDemo, true), PasswordTries::Check::kLocked);
  clock().setFixed(locked + PasswordTries::kTradeLockMs);
  EXPECT_EQ(trade(kDemo, true), PasswordTries::Check::kAccepted);
  clock().setFixed(locked + PasswordTries::kLoginWindowMs);
  EXPECT_EQ(login(kDemo, true), PasswordTries::Check::kLocked);
  clock().setFixed(locked + PasswordTries::kLoginWindowMs + 1);
  EXPECT_EQ(login(kDemo, true), PasswordTries::Check::kAccepted);
}

// A lock lasts its time however the wall clock is set meanwhile: stepped
// back an hour, forward an hour, or back and forward again, the trade
// password stays refused for fifteen minutes of time passing and the login
// password for its hour, neither longer nor shorter.
TEST_F(PasswordTriesTest, ALockLastsItsTimeWhenTheWallClockIsStepped) {
  constexpr qint64 kHour = 60 * kMinute;
  struct Step {
    const char* name;
    QList<qint64> steps;  // made at once after the lock
  };
  const Step steps[] = {{"back", {-kHour}}, {"forward", {kHour}}, {"back and forward", {-kHour, kHour}},
                        {"forward and back", {kHour, -kHour}}};
  struct Lock {
    PasswordTries::Password password;
    int tries;
    qint64 lasts;  // the first try accepted again this long after the last wrong one
  };
  const Lock locks[] = {{PasswordTries::Password::kTrade, PasswordTries::kMaxTradeTries, PasswordTries::kTradeLockMs},
                        {PasswordTries::Password::kLogin, PasswordTries::kMaxLoginTriesPerWindow,
                         PasswordTries::kLoginWindowMs + 1}};
  PasswordTries& tries = PasswordTries::of(broker());
  for (const Lock& lock : locks) {
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(lock.password == PasswordTries::Password::kTrade ? "trade, " : "login, ") + step.name);
      tries.forget(lock.password, kDemo);
      for (int n = 0; n < lock.tries; ++n) tries.judge(lock.password, kDemo, false);
      for (const qint64 ms : step.steps) clock().stepWall(ms);
      EXPECT_EQ(tries.judge(lock.password, kDemo, true), PasswordTries::Check::kLocked);
      clock().advance(lock.lasts - 1);
      EXPECT_EQ(tries.judge(lock.password, kDemo, true), PasswordTries::Check::kLocked);
      clock().advance(1);
      EXPECT_EQ(tries.judge(lock.password, kDemo, true), PasswordTries::Check::kAccepted);
    }
  }
}

}  // namespace password_tries_test

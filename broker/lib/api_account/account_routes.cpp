// Sign-in, password recovery, the signed-in user, personal-centre changes,
// logout and account closing of the demo customer.
#include "account_book.h"
#include "demo_account.h"
#include "required_keys.h"

#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_core.h"
#include "trade/trade_sessions.h"

#include <QJsonArray>
#include <QUuid>

namespace {

QString text(const RestCall& call, const char* key) { return call.params.value(QString::fromLatin1(key)).toString(); }

QString newToken() { return QUuid::createUuid().toString(QUuid::Id128); }

// The signed-in user with the securities account as the test set it up:
// none, not opened ("0"), opened ("2"), or logged in ("1").
QJsonObject signedInUser(const AccountBook& book, const QString& token) {
  QJsonObject user = book.userInfo(token);
  const std::optional<QString> status = book.accountStatus();
  QJsonArray accounts;
  if (status) {
    const bool loggedIn = book.tradeLoggedIn() && *status != QLatin1String("0");
    QJsonObject account = user.value(QStringLiteral("list")).toArray().first().toObject();
    account.insert(QStringLiteral("status"), loggedIn ? QStringLiteral("1") : *status);
    account.insert(QStringLiteral("statusStr"), loggedIn ? QStringLiteral("已登录") : QStringLiteral("已开户"));
    accounts.append(account);
  }
  user.insert(QStringLiteral("list"), accounts);
  return user;
}

HttpResponse emailLogin(RestCore& core, TradeSessions& trade, AccountBook& book, const RestCall& call) {
  if (auto missing = missingKeys(call, {"email", "login_type", "captcha", "entry_point", "password"})) return *missing;
  const QString email = text(call, "email");
  const qint64 mode = call.params.value(QStringLiteral("login_type")).toInteger();
  const QString captcha = text(call, "captcha");
  bool accepted = false;
  if (mode == 2) {
    accepted = book.isDemoLogin(email) && book.checkLoginPasswordDigest(captcha) &&
               book.checkLoginPasswordDigest(text(call, "password"));
  } else if (mode == 1) {
    accepted = book.isDemoLogin(email) && book.takeEmailCode(email, captcha);
  }
  if (!accepted) return businessFailure(mode == 1 ? QStringLiteral("验证码错误") : QStringLiteral("账号或密码错误"));
  const QString token = newToken();
  core.openSession(token, DemoAccount::kUserId);
  // The trade socket logs in with the same token.
  trade.add(token, DemoAccount::kUserId);
  return RestCore::ok(signedInUser(book, token));
}

HttpResponse tradeAccountLogin(AccountBook& book, const RestCall& call) {
  if (auto missing = missingKeys(call, {"type", "account", "pwd"})) return *missing;
  if (text(call, "account") != QLatin1String(DemoAccount::kTradeAccount) || !book.checkTradePasswordDigest(text(call, "pwd"))) {
    return businessFailure(QStringLiteral("交易密码错误"));
  }
  book.setTradeLoggedIn(true);
  return RestCore::ok(book.accountLoginInfo(call.token));
}

HttpResponse resetLoginPassword(AccountBook& book, const RestCall& call) {
  if (auto missing = missingKeys(call, {"key", "code", "passwd", "retPasswd", "email"})) return *missing;
  const QString email = text(call, "email");
  const QString password = text(call, "passwd");
  if (password.isEmpty() || password != text(call, "retPasswd")) return businessFailure(QStringLiteral("两次输入的密码不一致"));
  if (!book.isDemoLogin(email) || !book.takeEmailCode(email, text(call, "code"))) {
    return businessFailure(QStringLiteral("验证码错误"));
  }
  book.setLoginPassword(password);
  return RestCore::ok();
}

HttpResponse resetTradePassword(AccountBook& book, const RestCall& call) {
  if (auto missing = missingKeys(call, {"key", "code", "passwd", "account", "retPasswd", "mail"})) return *missing;
  const QString password = text(call, "passwd");
  if (password.isEmpty() || password != text(call, "retPasswd")) return businessFailure(QStringLiteral("两次输入的密码不一致"));
  if (text(call, "account") != QLatin1String(DemoAccount::kTradeAccount) ||
      !book.takeEmailCode(text(call, "mail"), text(call, "code"))) {
    return businessFailure(QStringLiteral("验证码错误"));
  }
  book.setTradePassword(password);
  return RestCore::ok();
}

// New password typed twice, old one checked by `matches`.
std::optional<HttpResponse> passwordChangeFault(const RestCall& call, bool oldMatches) {
  const QString fresh = text(call, "newPwd");
  if (fresh.isEmpty() || fresh != text(call, "repeatNewPwd")) return businessFailure(QStringLiteral("两次输入的密码不一致"));
  if (!oldMatches) return businessFailure(QStringLiteral("原密码错误"));
  return std::nullopt;
}

void installAccount(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  AccountBook& book = AccountBook::of(broker);

  TradeSessions& trade = broker.component<TradeSessions>();
  core.handle("POST", "FinanceAppAPI/user/userLogin",
              [&core, &trade, &book](const RestCall& call) { return emailLogin(core, trade, book, call); });
  core.handle("POST", "FinanceAppAPI/user/loginByTradeAccount",
              [&book](const RestCall& call) { return tradeAccountLogin(book, call); });
  core.handle("POST", "FinanceAppAPI/user/grantLoginAccount", [&book](const RestCall& call) {
    if (!book.grantLogin()) return businessFailure(QStringLiteral("未授权自动登录交易账户"));
    book.setTradeLoggedIn(true);
    return RestCore::ok(book.accountLoginInfo(call.token));
  });
  core.handle("POST", "FinanceAppAPI/users/resetLoginPasswd",
              [&book](const RestCall& call) { return resetLoginPassword(book, call); });
  core.handle("POST", "FinanceAppAPI/users/resetTradePasswd",
              [&book](const RestCall& call) { return resetTradePassword(book, call); });
  core.handle("POST", "FinanceAppAPI/user/queryLoginTradeAccount",
              [&book](const RestCall& call) { return RestCore::ok(signedInUser(book, call.token)); });

  core.handle("POST", "FinanceAppAPI/users/modifyMail", [&book](const RestCall& call) {
    if (auto missing = missingKeys(call, {"mail", "code"})) return *missing;
    const QString mail = text(call, "mail");
    if (!mail.contains(u'@')) return businessFailure(QStringLiteral("邮箱格式错误"));
    if (!book.takeEmailCode(mail, text(call, "code"))) return businessFailure(QStringLiteral("验证码错误"));
    book.setMail(mail);
    return RestCore::ok();
  });
  core.handle("POST", "FinanceAppAPI/users/modifyMobile", [&book](const RestCall& call) {
    if (auto missing = missingKeys(call, {"mobile", "mobileType", "code"})) return *missing;
    if (!book.takeEmailCode(book.mail(), text(call, "code"))) return businessFailure(QStringLiteral("验证码错误"));
    book.setMobile(text(call, "mobile"), text(call, "mobileType"));
    return RestCore::ok();
  });
  core.handle("POST", "FinanceAppAPI/users/modifyPwd", [&book](const RestCall& call) {
    if (auto missing = missingKeys(call, {"oldPwd", "newPwd", "repeatNewPwd"})) return *missing;
    if (auto fault = passwordChangeFault(call, book.checkLoginPassword(text(call, "oldPwd")))) return *fault;
    book.setLoginPassword(text(call, "newPwd"));
    return RestCore::ok();
  });
  core.handle("POST", "FinanceAppAPI/users/modifyPwdByAccount", [&book](const RestCall& call) {
    if (auto missing = missingKeys(call, {"oldPwd", "newPwd", "repeatNewPwd", "accountNo"})) return *missing;
    if (text(call, "accountNo") != QLatin1String(DemoAccount::kTradeAccount)) return businessFailure(QStringLiteral("交易账户不存在"));
    if (auto fault = passwordChangeFault(call, book.checkTradePassword(text(call, "oldPwd")))) return *fault;
    book.setTradePassword(text(call, "newPwd"));
    return RestCore::ok();
  });
  for (const bool grant : {true, false}) {
    const char* path = grant ? "FinanceAppAPI/user/setGrantLogin" : "FinanceAppAPI/user/cancelGrantLogin";
    core.handle("POST", QString::fromLatin1(path), [&book, grant](const RestCall& call) {
      if (auto missing = missingKeys(call, {"pwd"})) return *missing;
      if (!book.checkTradePasswordDigest(text(call, "pwd"))) return businessFailure(QStringLiteral("交易密码错误"));
      book.setGrantLogin(grant);
      return RestCore::ok();
    });
  }
  core.handle("POST", "FinanceAppAPI/user/loginOut", [&core, &book](const RestCall& call) {
    core.closeSession(call.token);
    book.setTradeLoggedIn(false);
    return RestCore::ok(QJsonValue::Null, QStringLiteral("退出成功"));
  });
  core.handle("POST", "FinanceAppAPI/user/closeUser",
              [](const RestCall&) { return RestCore::ok(QJsonValue::Null, QStringLiteral("销户申请已提交")); });
}

}  // namespace

QD_BROKER_MODULE(api_account, installAccount)

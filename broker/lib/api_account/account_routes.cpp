// Sign-in, password recovery, the signed-in user, personal-centre changes,
// logout and account closing of the seeded customers.
#include "account_book.h"
#include "demo_account.h"
#include "email_codes.h"
#include "password_tries.h"
#include "rest/rest_params.h"

#include "broker_modules.h"
#include "local_broker.h"
#include "rest/rest_core.h"
#include "trade/trade_sessions.h"

#include <QJsonArray>
#include <QUuid>

namespace {

// Id128 gives the UUID as 32 hex digits, without braces or dashes. The same text is the REST
// session's token and the trade socket's.
QString newToken() { return QUuid::createUuid().toString(QUuid::Id128); }

// The refusal of `code` as the account code for `address`, or nothing when
// it is the one waiting (spent by this). Every try counts, whoever the
// address is, so that no reply tells who is a customer.
std::optional<QString> accountCodeRefusal(EmailCodes& codes, const QString& address, const QString& code) {
  // take() both judges and spends: an accepted code is gone afterwards. Callers therefore run
  // their own checks of the request first, so that a mistyped form does not cost the customer the
  // code.
  switch (codes.take(EmailCodes::Purpose::kAccount, address, code)) {
    case EmailCodes::Check::kAccepted: return std::nullopt;
    case EmailCodes::Check::kLocked: return EmailCodes::tooManyTriesText();
    // A wrong and an expired code fall through to the same text, so the reply does not tell that a
    // code was once right.
    case EmailCodes::Check::kWrong:
    case EmailCodes::Check::kExpired: break;
  }
  return QStringLiteral("验证码错误");
}

// The refusal of a try at `user`'s `password`, `right` or not: `wrongText`,
// or the bound's text while tries are refused; nothing when it is taken.
std::optional<QString> passwordRefusal(PasswordTries& tries, PasswordTries::Password password, const BrokerUser& user,
                                       bool right, const QString& wrongText) {
  // judge() is told the outcome and decides whether it stands, so a right password can still be
  // refused while tries are locked. Call it once per request, since each call is a try.
  switch (tries.judge(password, user.userId, right)) {
    case PasswordTries::Check::kAccepted: return std::nullopt;
    case PasswordTries::Check::kLocked: return PasswordTries::tooManyTriesText(password);
    case PasswordTries::Check::kWrong: break;
  }
  return wrongText;
}

// What the sign-in reads and changes.
struct SignInParts {
  // References only: a copy of this struct still reaches the broker's own components, which have
  // to outlive it.
  RestCore& core;
  TradeSessions& trade;
  AccountBook& book;
  EmailCodes& codes;
  PasswordTries& tries;
};

// Signs in by "login_type": 2 is the password, 1 an e-mailed code carried in "captcha". A type
// that is absent, unreadable or any other number leaves `accepted` false and gets the
// wrong-password text. Only an accepted try makes a token.
HttpResponse emailLogin(const SignInParts& parts, const RestCall& call) {
  AccountBook& book = parts.book;
  if (auto missing = RestParams::missingKey(call, {"email", "login_type", "captcha", "entry_point", "password"}))
    return *missing;
  const QString email = RestParams::text(call, "email");
  const qint64 mode = RestParams::integer(call, "login_type").value_or(0);
  const QString captcha = RestParams::text(call, "captcha");
  BrokerUser* user = book.findByLogin(email);
  bool accepted = false;
  if (mode == 2) {
    // In this mode the client sends the password's MD5 digest in both "captcha" and "password",
    // and both have to match the stored one.
    const bool right =
        user && captcha == user->loginPasswordMd5 && RestParams::text(call, "password") == user->loginPasswordMd5;
    // A login nobody has is judged too, under the text typed, so that unknown names meet a bound
    // as known ones do. `user` is dereferenced once accepted, so judgeUnknown() must not answer
    // kAccepted.
    const PasswordTries::Check check = user ? parts.tries.judge(PasswordTries::Password::kLogin, user->userId, right)
                                            : parts.tries.judgeUnknown(email);
    if (check == PasswordTries::Check::kLocked) return book.failure(PasswordTries::tooManyLoginTriesText());
    accepted = check == PasswordTries::Check::kAccepted;
  } else if (mode == 1) {
    // The code is judged before looking at whether a customer was found. A right code for an
    // address without a customer then ends in the same text as a wrong code.
    if (auto refused = accountCodeRefusal(parts.codes, email, captcha)) return book.failure(*refused);
    // The code goes to the address, so only the address signs in with it.
    accepted = user && user->mail.compare(email, Qt::CaseInsensitive) == 0;
  }
  if (!accepted) return book.failure(mode == 1 ? QStringLiteral("验证码错误") : QStringLiteral("账号或密码错误"));
  const QString token = newToken();
  book.noteToken(user->userId, token);
  parts.core.openSession(token, user->userId);
  // The trade socket logs in with the same token.
  parts.trade.add(token, user->userId);
  return book.success(book.userInfo(*user, token));
}

// The securities account a request names must be the token's customer's.
std::optional<HttpResponse> foreignAccount(RestCore& core, AccountBook& book, const RestCall& call, const char* key) {
  // An account number nobody owns passes here, and the caller refuses it with its own text. The
  // owner is compared with the session user's id, not call.uid, because an id the book does not
  // know acts as user 42: such a session may name 80001234. A session of user 45 naming 80004747
  // is refused, as that belongs to 47.
  const std::optional<qint64> owner = book.ownerOfTradeAccount(RestParams::text(call, key));
  if (!owner || *owner == book.sessionUser(call.uid).userId) return std::nullopt;
  return core.refuseForeign(call, QStringLiteral("交易账户"), *owner);
}

// Logs the session's customer in to the securities account. "pwd" is the digest the client made,
// compared as it comes; "type" has to be there but its value is not read.
HttpResponse tradeAccountLogin(RestCore& core, AccountBook& book, PasswordTries& tries, const RestCall& call) {
  if (auto missing = RestParams::missingKey(call, {"type", "account", "pwd"})) return *missing;
  if (auto foreign = foreignAccount(core, book, call, "account")) return *foreign;
  BrokerUser& user = book.sessionUser(call.uid);
  const QString wrong = QStringLiteral("交易密码错误");
  // These refusals come before the password is judged, so they count as no try, yet they read like
  // a wrong password. A customer without an account, such as user 43, ends here.
  if (!user.accountStatus || user.tradeAccountNo.isEmpty() || RestParams::text(call, "account") != user.tradeAccountNo)
    return book.failure(wrong);
  if (auto refused = passwordRefusal(tries, PasswordTries::Password::kTrade, user,
                                     RestParams::text(call, "pwd") == user.tradePasswordMd5, wrong))
    return book.failure(*refused);
  user.tradeLoggedIn = true;
  return book.success(AccountBook::accountLoginInfo(user, call.token));
}

// Sets a new login password for whoever proves the address with a code; no session is consulted.
// Unlike the sign-in, "passwd" arrives as typed and is hashed here. "key" must be present but is
// not read.
HttpResponse resetLoginPassword(AccountBook& book, EmailCodes& codes, PasswordTries& tries, const RestCall& call) {
  if (auto missing = RestParams::missingKey(call, {"key", "code", "passwd", "retPasswd", "email"})) return *missing;
  const QString email = RestParams::text(call, "email");
  const QString password = RestParams::text(call, "passwd");
  // Compared before the code is taken: the other way round, a typing slip in the second password
  // would use up a good code.
  if (password.isEmpty() || password != RestParams::text(call, "retPasswd"))
    return book.failure(QStringLiteral("两次输入的密码不一致"));
  if (auto refused = accountCodeRefusal(codes, email, RestParams::text(call, "code"))) return book.failure(*refused);
  BrokerUser* user = book.findByMail(email);
  // Reached only with a right code; an address that is no customer's gets the wrong-code text all
  // the same.
  if (!user) return book.failure(QStringLiteral("验证码错误"));
  user->loginPasswordMd5 = DemoAccount::md5Hex(password);
  // Wrong tries at the old password must not count against the new one, or a customer who was
  // locked out would stay so after the reset.
  tries.forget(PasswordTries::Password::kLogin, user->userId);
  return book.success();
}

// Same order as resetLoginPassword: the two passwords, then the code, then the customer. Here the
// code proves the mail address, and the account number must also be that customer's.
HttpResponse resetTradePassword(AccountBook& book, EmailCodes& codes, PasswordTries& tries, const RestCall& call) {
  if (auto missing = RestParams::missingKey(call, {"key", "code", "passwd", "account", "retPasswd", "mail"}))
    return *missing;
  const QString password = RestParams::text(call, "passwd");
  if (password.isEmpty() || password != RestParams::text(call, "retPasswd"))
    return book.failure(QStringLiteral("两次输入的密码不一致"));
  const QString mail = RestParams::text(call, "mail");
  if (auto refused = accountCodeRefusal(codes, mail, RestParams::text(call, "code"))) return book.failure(*refused);
  BrokerUser* user = book.findByMail(mail);
  // The isEmpty() test matters for a customer without a securities account: an empty "account"
  // would otherwise equal the empty number. The code is already spent by now, so another try needs
  // a new one.
  if (!user || user->tradeAccountNo.isEmpty() || RestParams::text(call, "account") != user->tradeAccountNo)
    return book.failure(QStringLiteral("验证码错误"));
  user->tradePasswordMd5 = DemoAccount::md5Hex(password);
  tries.forget(PasswordTries::Password::kTrade, user->userId);
  return book.success();
}

// New password typed twice, then the old one (as typed) tried at `user`'s
// `password`: a try only once the new ones agree.
std::optional<HttpResponse> passwordChangeFault(const RestCall& call, PasswordTries& tries,
                                                PasswordTries::Password password, const BrokerUser& user) {
  const QString fresh = RestParams::text(call, "newPwd");
  if (fresh.isEmpty() || fresh != RestParams::text(call, "repeatNewPwd"))
    return RestParams::failure(QStringLiteral("两次输入的密码不一致"));
  // The old password comes as typed, while the record holds digests, so it is hashed before
  // comparing.
  const QString old = DemoAccount::md5Hex(RestParams::text(call, "oldPwd"));
  const bool right =
      old == (password == PasswordTries::Password::kTrade ? user.tradePasswordMd5 : user.loginPasswordMd5);
  if (auto refused = passwordRefusal(tries, password, user, right, QStringLiteral("原密码错误")))
    return RestParams::failure(*refused);
  return std::nullopt;
}

// Registers the account routes on the broker's RestCore. The handlers keep references to the
// components fetched here, so these must live as long as the routes can be called.
void installAccount(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  AccountBook& book = AccountBook::of(broker);
  EmailCodes& codes = EmailCodes::of(broker);
  PasswordTries& tries = PasswordTries::of(broker);

  // Captured by value below, because this local ends with installAccount while the handler stays.
  // The copy's references still lead to the components.
  const SignInParts signIn{core, broker.component<TradeSessions>(), book, codes, tries};
  core.handle("POST", "FinanceAppAPI/user/userLogin",
              [signIn](const RestCall& call) { return emailLogin(signIn, call); });
  core.handle("POST", "FinanceAppAPI/user/loginByTradeAccount",
              [&core, &book, &tries](const RestCall& call) { return tradeAccountLogin(core, book, tries, call); });
  core.handle("POST", "FinanceAppAPI/user/grantLoginAccount", [&book](const RestCall& call) {
    BrokerUser& user = book.sessionUser(call.uid);
    // No password is asked here; the customer's earlier grant stands in for it. Seeded user 45
    // starts with the grant, others get it through setGrantLogin, which does ask for the trade
    // password.
    if (!user.grantLogin || !user.accountStatus) return book.failure(QStringLiteral("未授权自动登录交易账户"));
    user.tradeLoggedIn = true;
    return book.success(AccountBook::accountLoginInfo(user, call.token));
  });
  core.handle("POST", "FinanceAppAPI/users/resetLoginPasswd",
              [&book, &codes, &tries](const RestCall& call) { return resetLoginPassword(book, codes, tries, call); });
  core.handle("POST", "FinanceAppAPI/users/resetTradePasswd",
              [&book, &codes, &tries](const RestCall& call) { return resetTradePassword(book, codes, tries, call); });
  core.handle("POST", "FinanceAppAPI/user/queryLoginTradeAccount", [&book](const RestCall& call) {
    return book.success(book.userInfo(book.sessionUser(call.uid), call.token));
  });

  core.handle("POST", "FinanceAppAPI/users/modifyMail", [&book, &codes](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"mail", "code"})) return *missing;
    const QString mail = RestParams::text(call, "mail");
    // Checked before the code is taken, so a malformed address spends nothing.
    if (!mail.contains(u'@')) return RestParams::failure(QStringLiteral("邮箱格式错误"));
    // The code is the one sent to the new address, which shows that the customer can read mail
    // there before it becomes the sign-in address.
    if (auto refused = accountCodeRefusal(codes, mail, RestParams::text(call, "code")))
      return RestParams::failure(*refused);
    book.sessionUser(call.uid).mail = mail;
    return RestCore::ok();
  });
  core.handle("POST", "FinanceAppAPI/users/modifyMobile", [&book, &codes](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"mobile", "mobileType", "code"})) return *missing;
    BrokerUser& user = book.sessionUser(call.uid);
    // The code is looked up under the customer's present e-mail address, not under the new number.
    if (auto refused = accountCodeRefusal(codes, user.mail, RestParams::text(call, "code")))
      return RestParams::failure(*refused);
    user.mobile = RestParams::text(call, "mobile");
    user.mobileType = RestParams::text(call, "mobileType");
    return RestCore::ok();
  });
  core.handle("POST", "FinanceAppAPI/users/modifyPwd", [&book, &tries](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"oldPwd", "newPwd", "repeatNewPwd"})) return *missing;
    BrokerUser& user = book.sessionUser(call.uid);
    if (auto fault = passwordChangeFault(call, tries, PasswordTries::Password::kLogin, user)) return *fault;
    user.loginPasswordMd5 = DemoAccount::md5Hex(RestParams::text(call, "newPwd"));
    return RestCore::ok();
  });
  core.handle("POST", "FinanceAppAPI/users/modifyPwdByAccount", [&core, &book, &tries](const RestCall& call) {
    if (auto missing = RestParams::missingKey(call, {"oldPwd", "newPwd", "repeatNewPwd", "accountNo"})) return *missing;
    if (auto foreign = foreignAccount(core, book, call, "accountNo")) return *foreign;
    BrokerUser& user = book.sessionUser(call.uid);
    // foreignAccount lets a number without an owner through, so it is refused here, before the old
    // password counts as a try.
    if (user.tradeAccountNo.isEmpty() || RestParams::text(call, "accountNo") != user.tradeAccountNo) {
      return RestParams::failure(QStringLiteral("交易账户不存在"));
    }
    if (auto fault = passwordChangeFault(call, tries, PasswordTries::Password::kTrade, user)) return *fault;
    user.tradePasswordMd5 = DemoAccount::md5Hex(RestParams::text(call, "newPwd"));
    // The securities account's login ends with its old password.
    user.tradeLoggedIn = false;
    return RestCore::ok();
  });
  for (const bool grant : {true, false}) {
    const char* path = grant ? "FinanceAppAPI/user/setGrantLogin" : "FinanceAppAPI/user/cancelGrantLogin";
    // `grant` is captured by value, as the loop variable is gone when a request comes. Granting
    // and cancelling both need the trade password, and neither changes whether the account is
    // logged in now.
    core.handle("POST", QString::fromLatin1(path), [&book, &tries, grant](const RestCall& call) {
      if (auto missing = RestParams::missingKey(call, {"pwd"})) return *missing;
      BrokerUser& user = book.sessionUser(call.uid);
      if (auto refused =
              passwordRefusal(tries, PasswordTries::Password::kTrade, user,
                              RestParams::text(call, "pwd") == user.tradePasswordMd5, QStringLiteral("交易密码错误")))
        return book.failure(*refused);
      user.grantLogin = grant;
      return book.success();
    });
  }
  core.handle("POST", "FinanceAppAPI/user/loginOut", [&core, &book](const RestCall& call) {
    core.closeSession(call.token);
    // The customer is found by call.uid, which the request carries, so this works after the
    // session is closed. The flag belongs to the customer's record, not to one session.
    book.sessionUser(call.uid).tradeLoggedIn = false;
    return RestCore::ok(QJsonValue::Null, QStringLiteral("退出成功"));
  });
  core.handle("POST", "FinanceAppAPI/user/closeUser",
              [](const RestCall&) { return RestCore::ok(QJsonValue::Null, QStringLiteral("销户申请已提交")); });
}

}  // namespace

QD_BROKER_MODULE(api_account, installAccount)

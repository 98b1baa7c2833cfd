/*
 * Keeps the local broker's users, notices and version answer in memory and turns them into the
 * JSON that account requests are answered with. Look-ups by login, mail or id return pointers into
 * the user list, so callers change a user in place. The password and mobile methods take no user
 * and work on the demo user alone. The two JSON builders read whichever user they are given, so a
 * change shows in the next reply built.
 */
#include "account_book.h"

#include "demo_account.h"
#include "local_broker.h"
#include "rest/rest_core.h"

namespace {

// Keeps the first character and the one before the at sign: abcd@host has its sign at 4 and
// becomes a****d@host. Text with no sign, or with at most one character before it, comes back
// unchanged.
QString maskedMail(const QString& mail) {
  const qsizetype at = mail.indexOf(u'@');
  if (at <= 1) return mail;
  return mail.left(1) + QStringLiteral("****") + mail.mid(at - 1);
}

// Listed newest first. The bodies are HTML with bold, italic, list and link markup, so a client
// showing them has to render each of these. The list is returned by value, so every book starts
// from its own copy.
QList<AccountBook::Notice> seededNotices() {
  return {
      {1, QStringLiteral("系统升级通知"),
       QStringLiteral(
           "<p>尊敬的客户：</p><p>本公司将于<b>12月20日 22:00</b>至次日 06:00 进行系统升级，期间暂停交易服务。</p>"),
       QStringLiteral("2026-12-10 09:30:00"), false},
      {2, QStringLiteral("港股通假期安排"),
       QStringLiteral("<p>圣诞节期间港股休市安排如下：</p><ul><li>12月25日 休市</li><li>12月26日 休市</li></ul>"),
       QStringLiteral("2026-12-08 15:00:00"), false},
      {3, QStringLiteral("美股夏令时交易时间调整"),
       QStringLiteral("<p>美股交易时间调整为北京时间 <i>21:30-04:00</i>。</p>"), QStringLiteral("2026-11-02 08:00:00"),
       true},
      {4, QStringLiteral("风险提示"),
       QStringLiteral("<p>投资有风险，入市需谨慎。<a href=\"https://example.invalid/risk\">了解更多</a></p>"),
       QStringLiteral("2026-10-15 10:00:00"), true},
      {5, QStringLiteral("新股认购开放"), QStringLiteral("<p>多只新股开放认购，详情请查看<b>新股中心</b>。</p>"),
       QStringLiteral("2026-09-30 12:00:00"), false},
  };
}

}  // namespace

AccountBook::AccountBook() : users_(DemoUsers::seeded()), notices_(seededNotices()) {
  // Starts as a reply offering no update. The two flags are the strings "0" while versionNo is a
  // number, so keep the types when changing a value. versionName and versionNo give the same
  // version in two forms and should change together.
  version = QJsonObject{{QStringLiteral("hasNewVersion"), QStringLiteral("0")},
                        {QStringLiteral("forceUpdate"), QStringLiteral("0")},
                        {QStringLiteral("versionName"), QStringLiteral("1.0.3")},
                        {QStringLiteral("versionNo"), 10003},
                        {QStringLiteral("url"), QString()}};
}

AccountBook& AccountBook::of(LocalBroker& broker) { return broker.component<AccountBook>(); }

// Mail is matched without regard to case, the account name exactly, and the first match in list
// order wins. Empty input is turned away first, as it would otherwise match a user whose mail or
// account name is empty. The pointer refers to an element of users_, so do not hold it across a
// change to the list's size.
BrokerUser* AccountBook::findByLogin(const QString& emailOrAccount) {
  if (emailOrAccount.isEmpty()) return nullptr;
  for (BrokerUser& u : users_) {
    if (u.mail.compare(emailOrAccount, Qt::CaseInsensitive) == 0 || u.accountName == emailOrAccount) return &u;
  }
  return nullptr;
}

// Unlike findByLogin, an account name does not match here.
BrokerUser* AccountBook::findByMail(const QString& mail) {
  if (mail.isEmpty()) return nullptr;
  for (BrokerUser& u : users_) {
    if (u.mail.compare(mail, Qt::CaseInsensitive) == 0) return &u;
  }
  return nullptr;
}

BrokerUser* AccountBook::user(qint64 userId) {
  for (BrokerUser& u : users_) {
    if (u.userId == userId) return &u;
  }
  return nullptr;
}

// An id that matches nobody gives the demo user, so the result is usable without a null check, but
// writes through it then change the demo user. Use user() where an unknown id has to be told
// apart.
BrokerUser& AccountBook::sessionUser(qint64 userId) {
  BrokerUser* found = user(userId);
  return found ? *found : demo();
}

// An unknown id counts as not frozen, since this asks user() and not sessionUser().
bool AccountBook::isFrozen(qint64 userId) const {
  const BrokerUser* u = user(userId);
  return u && u->state == kFrozenState;
}

// A user without an algorithmState is treated as 0; only the value 1 means on.
bool AccountBook::algorithmOn(qint64 userId) const {
  const BrokerUser* u = user(userId);
  return u && u->algorithmState.value_or(0) == 1;
}

// An empty number has no owner. Without this check it would match the first user whose trade
// account number is empty.
std::optional<qint64> AccountBook::ownerOfTradeAccount(const QString& accountNo) const {
  if (accountNo.isEmpty()) return std::nullopt;
  for (const BrokerUser& u : users_)
    if (u.tradeAccountNo == accountNo) return u.userId;
  return std::nullopt;
}

// Joins the separate token lists into one, in the container's order and without removing
// duplicates.
QStringList AccountBook::allTokens() const {
  QStringList all;
  for (const QStringList& tokens : tokens_) all += tokens;
  return all;
}

// The code goes out as the number 0 or the string "0" depending on numericCodes, so a client can
// be tried against both forms. failure() follows the same switch with 1, and passes no data.
HttpResponse AccountBook::success(const QJsonValue& data, const QString& msg) const {
  return RestCore::envelope(numericCodes ? QJsonValue(0) : QJsonValue(QStringLiteral("0")), msg, data);
}

HttpResponse AccountBook::failure(const QString& msg) const {
  return RestCore::envelope(numericCodes ? QJsonValue(1) : QJsonValue(QStringLiteral("1")), msg);
}

bool AccountBook::isDemoLogin(const QString& emailOrAccount) const {
  return emailOrAccount.compare(demo().mail, Qt::CaseInsensitive) == 0 || emailOrAccount == demo().accountName;
}

// Only digests are compared, so this and setLoginPassword must go on hashing in the same way.
bool AccountBook::checkLoginPassword(const QString& plain) const {
  return DemoAccount::md5Hex(plain) == demo().loginPasswordMd5;
}

// The old password stops matching at once; tokens already held are left as they are.
void AccountBook::setLoginPassword(const QString& plain) { demo().loginPasswordMd5 = DemoAccount::md5Hex(plain); }

// The trade password has its own digest, so changing either password leaves the other as it was.
bool AccountBook::checkTradePassword(const QString& plain) const {
  return DemoAccount::md5Hex(plain) == demo().tradePasswordMd5;
}

void AccountBook::setTradePassword(const QString& plain) { demo().tradePasswordMd5 = DemoAccount::md5Hex(plain); }

void AccountBook::setMobile(const QString& mobile, const QString& type) {
  demo().mobile = mobile;
  demo().mobileType = type;
}

// A user with no accountStatus gets an empty account list, which is different from an account
// whose status is "0".
QJsonObject AccountBook::userInfo(const BrokerUser& u, const QString& token) const {
  QJsonArray accounts;
  if (u.accountStatus) {
    // A logged-in account reads "1" until the session ends; one not opened stays "0".
    const bool loggedIn = u.tradeLoggedIn && *u.accountStatus != QLatin1String("0");
    // Being logged in overrides any status but "0". With status "2" the entry reads "1" while
    // logged in and "2" otherwise; with "0" it reads "0" even if tradeLoggedIn is set.
    accounts.append(
        QJsonObject{{QStringLiteral("accountNo"), u.tradeAccountNo},
                    {QStringLiteral("accountType"), QString::fromLatin1(DemoAccount::kTradeAccountType)},
                    {QStringLiteral("statusStr"), loggedIn                                 ? QStringLiteral("已登录")
                                                  : *u.accountStatus == QLatin1String("0") ? QStringLiteral("未开户")
                                                                                           : QStringLiteral("已开户")},
                    {QStringLiteral("status"), loggedIn ? QStringLiteral("1") : *u.accountStatus}});
  }
  // The mobile number goes out under two keys, and the mail both in full and masked as mailNo.
  // Several other values are constants that do not depend on the user.
  QJsonObject user{{QStringLiteral("list"), accounts},
                   {QStringLiteral("token"), token},
                   {QStringLiteral("realName"), u.realName},
                   {QStringLiteral("userId"), u.userId},
                   {QStringLiteral("futuresUserID"), 0},
                   {QStringLiteral("mailNo"), maskedMail(u.mail)},
                   {QStringLiteral("mobile"), u.mobile},
                   {QStringLiteral("mobileNo"), u.mobile},
                   {QStringLiteral("mobileType"), u.mobileType},
                   {QStringLiteral("riskAuthState"), QStringLiteral("1")},
                   {QStringLiteral("examineStatus"), QStringLiteral("2")},
                   {QStringLiteral("mail"), u.mail},
                   {QStringLiteral("male"), QStringLiteral("1")},
                   {QStringLiteral("grantLoginState"), u.grantLogin ? 1 : 0},
                   {QStringLiteral("organUserType"), u.organUserType},
                   {QStringLiteral("rqstate"), u.rqstate},
                   {QStringLiteral("annualState"), 0},
                   {QStringLiteral("annualMark"), QString()},
                   {QStringLiteral("state"), u.state}};
  // The key is left out when there is no value, so a client can tell unset from 0, a difference
  // algorithmOn does not make.
  if (u.algorithmState) user.insert(QStringLiteral("algorithmState"), *u.algorithmState);
  return user;
}

QJsonObject AccountBook::accountLoginInfo(const BrokerUser& u, const QString& token) {
  // expireRemind is 1 only when an expiry date exists and the reminder has not been turned off.
  // Turning it off leaves expireDate in the reply; without a date that field is an empty string.
  return QJsonObject{{QStringLiteral("token"), token},
                     {QStringLiteral("type"), 3},
                     {QStringLiteral("futuresUserId"), 0},
                     {QStringLiteral("accountNo"), u.tradeAccountNo},
                     {QStringLiteral("followNo"), 1},
                     {QStringLiteral("accountCate"), 1},
                     {QStringLiteral("applyId"), u.financeApplyId},
                     {QStringLiteral("expireRemind"), u.financeExpireDate && !u.financeRemindOff ? 1 : 0},
                     {QStringLiteral("expireDate"), u.financeExpireDate.value_or(QString())}};
}

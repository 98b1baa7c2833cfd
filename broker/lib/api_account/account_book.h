#pragma once

#include "demo_users.h"
#include "http_response.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class LocalBroker;

// The customers as the broker keeps them while it runs (the seeded users of
// DemoUsers; the single-customer accessors below are those of the demo user
// 42), the tokens handed out, the notices and the version reply. E-mail codes
// are EmailCodes', the counts of wrong passwords PasswordTries'.
class AccountBook {
 public:
  struct Notice {
    qint64 id = 0;
    QString name;
    QString html;
    QString createTime;
    bool read = false;
  };

  AccountBook();

  static AccountBook& of(LocalBroker& broker);

  // --- the customers ---
  // By e-mail (any case) or account name; nothing when unknown.
  BrokerUser* findByLogin(const QString& emailOrAccount);
  BrokerUser* findByMail(const QString& mail);
  BrokerUser* user(qint64 userId);
  const BrokerUser* user(qint64 userId) const { return const_cast<AccountBook*>(this)->user(userId); }
  // The user of a session; a session of an id the book does not know acts
  // on the demo user (tests open sessions by hand).
  BrokerUser& sessionUser(qint64 userId);
  BrokerUser& demo() { return users_.first(); }
  const BrokerUser& demo() const { return users_.first(); }
  const QList<BrokerUser>& users() const { return users_; }

  // Tokens handed out by the sign-in, per user.
  void noteToken(qint64 userId, const QString& token) { tokens_[userId] << token; }
  QStringList tokensOf(qint64 userId) const { return tokens_.value(userId); }
  QStringList allTokens() const;

  // The signed-in user ("data" of the login replies), with exactly the JSON
  // types the client reads.
  QJsonObject userInfo(const BrokerUser& user, const QString& token) const;
  // The securities trade account after its login ("data" of the trade-account login).
  static QJsonObject accountLoginInfo(const BrokerUser& user, const QString& token);

  // Answer "code" as a JSON number (0 success, 1 failure) on the sign-in
  // paths, as some servers do; off: text.
  bool numericCodes = false;
  HttpResponse success(const QJsonValue& data = QJsonValue::Null, const QString& msg = QStringLiteral("success")) const;
  HttpResponse failure(const QString& msg) const;

  // --- the demo user (42) ---
  bool isDemoLogin(const QString& emailOrAccount) const;
  bool checkLoginPasswordDigest(const QString& md5) const { return md5 == demo().loginPasswordMd5; }
  bool checkLoginPassword(const QString& plain) const;
  void setLoginPassword(const QString& plain);
  bool checkTradePasswordDigest(const QString& md5) const { return md5 == demo().tradePasswordMd5; }
  bool checkTradePassword(const QString& plain) const;
  void setTradePassword(const QString& plain);

  QString mail() const { return demo().mail; }
  void setMail(const QString& mail) { demo().mail = mail; }
  void setMobile(const QString& mobile, const QString& type);
  bool grantLogin() const { return demo().grantLogin; }
  void setGrantLogin(bool on) { demo().grantLogin = on; }
  void setTradeLoggedIn(bool on) { demo().tradeLoggedIn = on; }
  bool tradeLoggedIn() const { return demo().tradeLoggedIn; }
  // The securities account's status text while not logged in: "2" opened
  // (needs the trade password), "0" not opened; nothing: the user has no
  // securities account at all.
  void setAccountStatus(const std::optional<QString>& status) { demo().accountStatus = status; }
  const std::optional<QString>& accountStatus() const { return demo().accountStatus; }

  QList<Notice>& notices() { return notices_; }

  // What each customer's settings changed lives on that customer's record
  // (`BrokerUser::state` after closing the account, `algorithmState` after the
  // switch), so later login replies, the order checks and the money paths of
  // that customer alone see it. Unknown users are neither frozen nor switched on.
  static constexpr qint64 kFrozenState = 2;
  bool isFrozen(qint64 userId) const;
  bool algorithmOn(qint64 userId) const;
  // The customer whose securities account is `accountNo`, or nothing.
  std::optional<qint64> ownerOfTradeAccount(const QString& accountNo) const;
  // The version reply's "data"; tests replace it.
  QJsonObject version;

 private:
  QList<BrokerUser> users_;
  QHash<qint64, QStringList> tokens_;
  QList<Notice> notices_;
};

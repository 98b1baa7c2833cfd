#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class LocalBroker;

// The demo customer's account as the broker keeps it while it runs: login
// and trade passwords (as the MD5 digests the client sends), e-mail codes,
// the automatic trade-account login, the notices and the version reply.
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

  // E-mail codes: the broker "sends" one per request; tests read it here.
  QString issueEmailCode(const QString& email);
  std::optional<QString> lastEmailCode(const QString& email) const;
  // A code is good once: using it forgets it.
  bool takeEmailCode(const QString& email, const QString& code);

  bool isDemoLogin(const QString& emailOrAccount) const;
  bool checkLoginPasswordDigest(const QString& md5) const { return md5 == loginPasswordMd5_; }
  bool checkLoginPassword(const QString& plain) const;
  void setLoginPassword(const QString& plain);
  bool checkTradePasswordDigest(const QString& md5) const { return md5 == tradePasswordMd5_; }
  bool checkTradePassword(const QString& plain) const;
  void setTradePassword(const QString& plain);

  QString mail() const { return mail_; }
  void setMail(const QString& mail) { mail_ = mail; }
  void setMobile(const QString& mobile, const QString& type);
  bool grantLogin() const { return grantLogin_; }
  void setGrantLogin(bool on) { grantLogin_ = on; }
  void setTradeLoggedIn(bool on) { tradeLoggedIn_ = on; }
  bool tradeLoggedIn() const { return tradeLoggedIn_; }
  // The securities account's status text while not logged in: "2" opened
  // (needs the trade password), "0" not opened; nothing: the user has no
  // securities account at all.
  void setAccountStatus(std::optional<QString> status) { accountStatus_ = std::move(status); }
  const std::optional<QString>& accountStatus() const { return accountStatus_; }

  // The signed-in user ("data" of the login replies).
  QJsonObject userInfo(const QString& token) const;
  // The securities trade account after its login ("data" of the trade-account login).
  QJsonObject accountLoginInfo(const QString& token) const;

  QList<Notice>& notices() { return notices_; }
  // Fields the settings changed ("algorithmState", "state"), reported by
  // later login replies over the defaults.
  QJsonObject userChanges;
  // The version reply's "data"; tests replace it.
  QJsonObject version;

 private:
  QString mail_;
  QString mobile_;
  QString mobileType_;
  QString loginPasswordMd5_;
  QString tradePasswordMd5_;
  bool grantLogin_ = false;
  bool tradeLoggedIn_ = false;
  std::optional<QString> accountStatus_ = QStringLiteral("2");
  QHash<QString, QString> emailCodes_;
  int codeCounter_ = 0;
  QList<Notice> notices_;
};

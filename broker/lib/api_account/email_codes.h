#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class BrokerClock;
class LocalBroker;
class QTemporaryDir;

// The e-mail codes the broker "sends", one set per broker. A code is six
// digits drawn from the system's random source, bound to the address it went
// to and the purpose it was asked for, valid kValidMs on the broker's clock,
// and spent when used or after kMaxWrongTries wrong tries; a new code for the
// same address and purpose replaces the one before. The reply to a spent code
// is the reply to a wrong one.
//
// The broker "mails" each code as a message file in its outbox folder
// (outboxDir()), never on its console; tests read the last code here. A
// client reaches a code only through the mail.
class EmailCodes {
 public:
  // What a code was asked for. The sign-in, the password resets and the
  // contact changes ask through one request that names no purpose, so one
  // code serves those; the card changes ask through a request of their own.
  enum class Purpose { kAccount, kCard };
  enum class Check { kAccepted, kWrong, kExpired };

  static constexpr qint64 kValidMs = 5 * 60 * 1000;
  static constexpr int kMaxWrongTries = 5;

  EmailCodes();
  ~EmailCodes();

  static EmailCodes& of(LocalBroker& broker);

  // A new code for `address` and `purpose`, mailed to the address.
  QString send(Purpose purpose, const QString& address);
  // Whether `code` is the unexpired code last sent to `address` for
  // `purpose`. Accepted, expired or the last wrong try spends it.
  Check take(Purpose purpose, const QString& address, const QString& code);

  // For tests: the code waiting for `address` and `purpose`, and every code
  // sent so far, oldest first (to look for leaks).
  std::optional<QString> waiting(Purpose purpose, const QString& address) const;
  const QStringList& sent() const { return sent_; }

  // Where the mails go: "local-broker-outbox" in the system's temporary
  // folder (a private temporary folder of its own in tests).
  QString outboxDir() const { return outboxDir_; }
  // The mail files written, oldest first.
  QStringList outbox() const;

 private:
  struct Issued {
    QString code;
    qint64 sentMs = 0;
    int wrongTries = 0;
  };
  static QString key(Purpose purpose, const QString& address);
  qint64 nowMs() const;
  void mail(Purpose purpose, const QString& address, const QString& code);

  const BrokerClock* clock_ = nullptr;
  QHash<QString, Issued> waiting_;
  QStringList sent_;
  std::unique_ptr<QTemporaryDir> testOutbox_;
  QString outboxDir_;
};

#pragma once

#include <QHash>
#include <QList>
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
// Guessing is bounded across codes, as a mail server's codes are, on the
// broker's steady clock (BrokerClock::steadyMs, which tests move by hand and
// a setting of the wall clock does not move, so that a code and a refusal
// last their time):
// - per address and purpose, at most kMaxWrongTriesPerWindow wrong tries in
//   any kWindowMs (10 an hour): past them every try is refused, the right
//   code too, until the oldest falls out of the hour (kLocked); a code taken
//   clears the count. A new code brings no new tries: an even chance of
//   guessing one takes some 70,000 hours.
// - per address and purpose, at most kMaxCodesPerWindow codes in any
//   kWindowMs (10 an hour), and broker-wide kMaxCodesPerWindowAll (1,000 an
//   hour): a request past either is refused (send answers nothing).
// A person typing a code wrong a few times and asking again after the
// client's 60-second countdown never meets either.
//
// The routes answer an address that is no customer's as they answer a
// customer's (a code is made for it and counted alike), so that no reply
// tells who is a customer; only the mail is not written (Delivery::kNone).
// The broker "mails" each code as a message file in its outbox folder
// (outboxDir()), never on its console, and keeps the newest kOutboxLimit
// mails there. A client reaches a code only through the mail.
class EmailCodes {
 public:
  // What a code was asked for. The sign-in, the password resets and the
  // contact changes ask through one request that names no purpose, so one
  // code serves those; the card changes ask through a request of their own.
  enum class Purpose { kAccount, kCard };
  enum class Check { kAccepted, kWrong, kExpired, kLocked };
  enum class Delivery { kMail, kNone };

  static constexpr qint64 kValidMs = 5 * 60 * 1000;
  static constexpr int kMaxWrongTries = 5;
  static constexpr qint64 kWindowMs = 60 * 60 * 1000;
  static constexpr int kMaxWrongTriesPerWindow = 10;
  static constexpr int kMaxCodesPerWindow = 10;
  static constexpr int kMaxCodesPerWindowAll = 1000;
  static constexpr int kOutboxLimit = 100;
  // Longer is no address (an e-mail address has at most 254 characters).
  static constexpr int kMaxAddressLength = 254;

  // The routes' replies to a refused request and to tries past the limit.
  static QString tooManyCodesText() { return QStringLiteral("验证码发送过于频繁，请稍后再试"); }
  static QString tooManyTriesText() { return QStringLiteral("验证码错误次数过多，请稍后再试"); }

  EmailCodes();
  ~EmailCodes();

  static EmailCodes& of(LocalBroker& broker);

  // A new code for `address` and `purpose`, mailed to the address unless
  // `delivery` says otherwise; nothing when a limit refuses it.
  std::optional<QString> send(Purpose purpose, const QString& address, Delivery delivery = Delivery::kMail);
  // Whether `code` is the unexpired code last sent to `address` for
  // `purpose`. Accepted, expired or the last wrong try spends it.
  Check take(Purpose purpose, const QString& address, const QString& code);

  // For tests: the code waiting for `address` and `purpose`, and the codes
  // made lately, oldest first (to look for leaks; the last
  // kMaxCodesPerWindowAll).
  std::optional<QString> waiting(Purpose purpose, const QString& address) const;
  const QStringList& sent() const { return sent_; }

  // Where the mails go: "local-broker-outbox" in the system's temporary
  // folder (a private temporary folder of its own in tests).
  QString outboxDir() const { return outboxDir_; }
  // The mail files there, oldest first.
  QStringList outbox() const;

 private:
  // What one address and purpose has had in the last window.
  struct Ledger {
    QString code;
    bool waiting = false;
    qint64 sentMs = 0;
    int wrongTries = 0;          // of the waiting code
    QList<qint64> sends;         // within the window, oldest first
    QList<qint64> wrongTriesAt;  // within the window, across codes
  };
  static QString key(Purpose purpose, const QString& address);
  qint64 nowMs() const;
  void forgetStaleLedgers(qint64 now);
  void mail(Purpose purpose, const QString& address, const QString& code);
  void trimOutbox() const;

  const BrokerClock* clock_ = nullptr;
  QHash<QString, Ledger> ledgers_;
  QList<qint64> allSends_;                      // broker-wide, within the window
  qsizetype forgetAt_ = kMaxCodesPerWindowAll;  // ledgers that set off the next sweep
  QStringList sent_;
  int mailed_ = 0;
  std::unique_ptr<QTemporaryDir> testOutbox_;
  QString outboxDir_;
};

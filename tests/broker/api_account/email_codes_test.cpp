// The broker's e-mail codes as a client meets them through the routes: a
// code cannot be guessed from another, serves only the address and purpose
// it was sent for, lasts five minutes and five wrong tries; guessing across
// codes is refused once an hour's tries are spent, while a person retrying
// by hand never meets a limit; no reply tells who is a customer.
#include "broker/broker_rest_fixture.h"

#include "api_account/demo_account.h"
#include "api_account/demo_users.h"
#include "api_account/email_codes.h"
#include "api_funds/funds_state.h"

#include "broker_clock.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

constexpr qint64 kDemo = DemoAccount::kUserId;
constexpr qint64 kTrader = DemoUsers::kTraderId;
const QString kDemoMail = QString::fromLatin1(DemoAccount::kEmail);
const QString kTraderMail = QString::fromLatin1(DemoUsers::kTraderEmail);
const QString kNobodyMail = QStringLiteral("nobody@seldra.local");
constexpr qint64 kMinute = 60 * 1000;

class EmailCodesTest : public BrokerRestFixture {
 protected:
  // A code for signing in (or a reset or contact change) sent to `address`;
  // the request needs no session.
  QString accountCode(const QString& address) {
    EXPECT_EQ(askAccountCode(address), "success");
    return mailedCode(address).value_or(QString());
  }
  // The reply's message to a request for an account code, signed out.
  QString askAccountCode(const QString& address) {
    return call(QStringLiteral("FinanceAppAPI/user/sendMessage"), {{"email", address}}, 0).value("msg").toString();
  }
  // The reply's message to a request for a card code of the demo customer.
  QString askCardCode() {
    return call(QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg"), {{"email", kDemoMail}, {"type", "2"}}, kDemo)
        .value("msg")
        .toString();
  }
  // The login password of the customer at `address` reset with `code`; the reply's message.
  QString resetLoginPassword(const QString& address, const QString& code) {
    const QString md5 = DemoAccount::md5Hex(QStringLiteral("Fresh5678"));
    return call(QStringLiteral("FinanceAppAPI/users/resetLoginPasswd"),
                {{"key", ""}, {"code", code}, {"passwd", md5}, {"retPasswd", md5}, {"email", address}}, 0)
        .value("msg")
        .toString();
  }
  // The mails in the outbox addressed to `address`.
  QStringList mailsTo(const QString& address) {
    QStringList out;
    for (const QString& path : EmailCodes::of(broker()).outbox()) {
      QFile mail(path);
      if (mail.open(QIODevice::ReadOnly) && mail.readLine().trimmed() == ("To: " + address).toUtf8()) out << path;
    }
    return out;
  }
  // A code for a card change of `uid`, sent to its own address.
  QString cardCode(qint64 uid, const QString& address) {
    EXPECT_EQ(call(QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg"), {{"email", address}, {"type", "2"}}, uid)
                  .value("code")
                  .toString(),
              "0");
    return FundsState::of(broker()).lastEmailCode(uid).value_or(QString());
  }

  // The sign-in by e-mail code; answers the reply's message ("success" when signed in).
  QString signInByCode(const QString& address, const QString& code) {
    return call(QStringLiteral("FinanceAppAPI/user/userLogin"),
                {{"email", address}, {"login_type", 1}, {"captcha", code}, {"entry_point", 1}, {"password", ""}}, 0)
        .value("msg")
        .toString();
  }
  // A card of the demo customer unbound with `code`; answers the reply's message.
  QString unbindCard(const QString& code) {
    const QJsonArray cards = FundsState::of(broker()).cards(kDemo);
    const qint64 id = cards.last().toObject().value("id").toInteger();
    return call(QStringLiteral("FinanceAppAPI/user/unbundUserBank"), {{"id", QString::number(id)}, {"code", code}},
                kDemo)
        .value("msg")
        .toString();
  }

  // A wrong code of six digits.
  static QString wrong(const QString& code, int n) {
    return QStringLiteral("%1").arg((code.toInt() + 1 + n) % 1'000'000, 6, 10, QLatin1Char('0'));
  }
};

// Four wrong tries leave the code; the fifth spends it, and the right code
// is refused from then on with the reply of a wrong one.
TEST_F(EmailCodesTest, FiveWrongTriesSpendTheCode) {
  struct Case {
    const char* use;
    int wrongTries;
    bool accepted;
  };
  const Case cases[] = {{"sign-in", 4, true}, {"sign-in", 5, false}, {"card", 4, true}, {"card", 5, false}};
  for (const Case& c : cases) {
    const bool signIn = QLatin1String(c.use) == QLatin1String("sign-in");
    SCOPED_TRACE(std::string(c.use) + " after " + std::to_string(c.wrongTries));
    const QString code = signIn ? accountCode(kDemoMail) : cardCode(kDemo, kDemoMail);
    ASSERT_EQ(code.size(), 6);
    const auto use = [&](const QString& text) { return signIn ? signInByCode(kDemoMail, text) : unbindCard(text); };
    for (int n = 0; n < c.wrongTries; ++n) EXPECT_EQ(use(wrong(code, n)), "验证码错误");
    EXPECT_EQ(use(code), c.accepted ? "success" : "验证码错误");
    EXPECT_EQ(use(code), "验证码错误") << "a code serves once";
  }
}

// A code serves the address it went to and the purpose it was asked for,
// and only for five minutes on the broker's clock.
TEST_F(EmailCodesTest, ACodeServesItsAddressAndPurposeForFiveMinutes) {
  // A code for the trader's address signs in no one else, and a wrong try at
  // another address is not one of its tries.
  const QString theirs = accountCode(kTraderMail);
  QString own = accountCode(kDemoMail);
  while (own == theirs) own = accountCode(kDemoMail);  // one time in a million
  for (int n = 0; n < EmailCodes::kMaxWrongTries; ++n) EXPECT_EQ(signInByCode(kDemoMail, theirs), "验证码错误");
  EXPECT_EQ(signInByCode(kDemoMail, own), "验证码错误") << "five wrong tries at its address spent it";
  EXPECT_EQ(signInByCode(kTraderMail, theirs), "success");

  const QString card = cardCode(kDemo, kDemoMail);
  EXPECT_EQ(signInByCode(kDemoMail, card), "验证码错误");
  const QString signIn = accountCode(kDemoMail);
  EXPECT_EQ(unbindCard(signIn), "验证码错误");
  // The trader's card code does not change the demo customer's cards.
  EXPECT_EQ(unbindCard(cardCode(kTrader, kTraderMail)), "验证码错误");
  EXPECT_NE(unbindCard(card), "验证码错误") << "the demo customer's card code still waits";

  const QString late = accountCode(kDemoMail);
  clock().advance(EmailCodes::kValidMs);
  const QString onTime = accountCode(kTraderMail);
  EXPECT_EQ(signInByCode(kDemoMail, late), "success") << "five minutes to the millisecond";
  const QString expired = accountCode(kDemoMail);
  clock().advance(EmailCodes::kValidMs + 1);
  EXPECT_EQ(signInByCode(kDemoMail, expired), "验证码错误");
  EXPECT_EQ(signInByCode(kTraderMail, onTime), "验证码错误");
}

// A sign-in code reaches a person running the broker as a card code does:
// as a mail in the outbox, readable by its owner alone.
TEST_F(EmailCodesTest, ASignInCodeIsMailedToItsAddress) {
  const QString code = accountCode(kTraderMail);
  const QStringList mails = EmailCodes::of(broker()).outbox();
  ASSERT_EQ(mails.size(), 1);
  QFile mail(mails.first());
  ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(mail.readAll());
  EXPECT_TRUE(text.startsWith(QStringLiteral("To: ") + kTraderMail + u'\n')) << text.toStdString();
  EXPECT_TRUE(text.contains(code));
  EXPECT_EQ(QFileInfo(mails.first()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

// Codes come from the system's random source: no code follows from the one
// before, whichever of the process's brokers made it. A series in which each
// code is a function of the last (one series for the process, a fixed step)
// either meets no earlier code in far more draws than random codes need (about
// 1,250), or goes on after meeting one as it went on the first time.
TEST_F(EmailCodesTest, NoCodeFollowsFromTheOneBefore) {
  std::unique_ptr<LocalBroker> other = startInProcess();
  ASSERT_TRUE(other);
  BrokerClock& otherClock = BrokerClock::of(*other);
  otherClock.setFixed(clock().nowMs());
  EmailCodes* makers[] = {&EmailCodes::of(broker()), &EmailCodes::of(*other)};
  const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
  QStringList codes;
  QHash<QString, qsizetype> firstAt;
  qsizetype again = -1;
  qsizetype before = -1;
  for (int n = 0; n < 20000 && (again < 0 || codes.size() <= again + 1); ++n) {
    // Well within the broker-wide limit, at addresses no one has (no mail).
    clock().advance(4000);
    otherClock.advance(4000);
    const std::optional<QString> code = makers[n % 2]->send(
        EmailCodes::Purpose::kAccount, QStringLiteral("nobody%1@seldra.local").arg(n), EmailCodes::Delivery::kNone);
    ASSERT_TRUE(code);
    ASSERT_TRUE(sixDigits.match(*code).hasMatch()) << code->toStdString();
    if (again < 0 && firstAt.contains(*code)) {
      again = codes.size();
      before = firstAt.value(*code);
    }
    firstAt.insert(*code, codes.size());
    codes << *code;
  }
  ASSERT_GE(again, 0) << "no code came again in 20,000: the codes walk a fixed cycle";
  EXPECT_NE(codes.at(again + 1), codes.at(before + 1)) << "a code came again and was followed as the first time";
  QSet<int> steps;
  for (qsizetype i = 1; i < codes.size(); ++i)
    steps.insert((codes.at(i).toInt() - codes.at(i - 1).toInt() + 1'000'000) % 1'000'000);
  EXPECT_GT(steps.size(), codes.size() / 2) << "codes a few fixed steps apart";
  EXPECT_TRUE(EmailCodes::of(broker()).outbox().isEmpty());
}

// Asking for a fresh code after every five wrong tries brings no new tries:
// an hour's tries at an address spent, every try is refused, the right code
// too (the third round tries it), and asking for codes is refused past an
// hour's; an hour on, the customer gets in again. The loop is a script's, a
// minute a round.
TEST_F(EmailCodesTest, TheAskAndGuessLoopIsRefusedOnceTheHoursTriesAreSpent) {
  struct Use {
    const char* what;
    std::function<QString()> ask;
    std::function<QString(const QString& code)> use;
    std::function<QString()> mailed;
  };
  const Use uses[] = {
      {"sign-in", [&] { return askAccountCode(kTraderMail); },
       [&](const QString& code) { return signInByCode(kTraderMail, code); },
       [&] { return mailedCode(kTraderMail).value_or(QString()); }},
      {"login password reset", [&] { return askAccountCode(kDemoMail); },
       [&](const QString& code) { return resetLoginPassword(kDemoMail, code); },
       [&] { return mailedCode(kDemoMail).value_or(QString()); }},
      {"card change", [&] { return askCardCode(); }, [&](const QString& code) { return unbindCard(code); },
       [&] { return FundsState::of(broker()).lastEmailCode(kDemo).value_or(QString()); }},
  };
  for (const Use& use : uses) {
    SCOPED_TRACE(use.what);
    int codesSent = 0;
    int triesJudged = 0;
    int triesRefused = 0;
    for (int round = 0; round < 60; ++round) {
      clock().advance(kMinute);
      const QString asked = use.ask();
      if (asked != "success") {
        EXPECT_EQ(asked, EmailCodes::tooManyCodesText());
        continue;
      }
      ++codesSent;
      const QString code = use.mailed();
      if (round == 2) {
        EXPECT_EQ(use.use(code), EmailCodes::tooManyTriesText()) << "the right code too";
        continue;
      }
      for (int n = 0; n < EmailCodes::kMaxWrongTries; ++n) {
        const QString reply = use.use(wrong(code, n));
        if (reply == "验证码错误")
          ++triesJudged;
        else if (reply == EmailCodes::tooManyTriesText())
          ++triesRefused;
        else
          ADD_FAILURE() << reply.toStdString();
      }
    }
    EXPECT_EQ(codesSent, EmailCodes::kMaxCodesPerWindow);
    EXPECT_EQ(triesJudged, EmailCodes::kMaxWrongTriesPerWindow);
    EXPECT_EQ(triesRefused, (codesSent - 1) * EmailCodes::kMaxWrongTries - triesJudged);

    clock().advance(EmailCodes::kWindowMs);
    ASSERT_EQ(use.ask(), "success");
    EXPECT_EQ(use.use(use.mailed()), "success");
  }
}

// A person mistyping a code twice, asking again after the client's 60-second
// countdown, four times over, then typing it right, and resetting a password
// within the same hour meets no limit.
TEST_F(EmailCodesTest, APersonRetryingByHandNeverMeetsALimit) {
  QStringList replies;
  for (int attempt = 0; attempt < 4; ++attempt) {
    replies << askAccountCode(kDemoMail);
    const QString code = mailedCode(kDemoMail).value_or(QString());
    for (int n = 0; n < 2; ++n) {
      clock().advance(10 * 1000);
      replies << signInByCode(kDemoMail, wrong(code, n));
    }
    clock().advance(61 * 1000);
  }
  replies << askAccountCode(kDemoMail);
  replies << signInByCode(kDemoMail, wrong(mailedCode(kDemoMail).value_or(QString()), 0));
  replies << signInByCode(kDemoMail, mailedCode(kDemoMail).value_or(QString()));
  EXPECT_EQ(replies.constLast(), "success");
  clock().advance(20 * kMinute);
  replies << askAccountCode(kDemoMail);
  replies << resetLoginPassword(kDemoMail, wrong(mailedCode(kDemoMail).value_or(QString()), 0));
  replies << resetLoginPassword(kDemoMail, mailedCode(kDemoMail).value_or(QString()));
  EXPECT_EQ(replies.constLast(), "success");
  EXPECT_FALSE(replies.contains(EmailCodes::tooManyCodesText()));
  EXPECT_FALSE(replies.contains(EmailCodes::tooManyTriesText()));
}

// An address that is no customer's gets the replies a customer's gets, try
// by try and request by request, limits included, and no mail.
TEST_F(EmailCodesTest, AnAddressNoCustomerHasIsAnsweredAsACustomersAndMailedNothing) {
  const auto script = [&](const QString& address) {
    QStringList replies;
    for (int round = 0; round < 12; ++round) {
      clock().advance(kMinute);
      replies << askAccountCode(address);
      for (int n = 0; n < 3; ++n) replies << signInByCode(address, QStringLiteral("00000%1").arg(n));
      replies << resetLoginPassword(address, QStringLiteral("123456"));
    }
    return replies;
  };
  const QStringList customers = script(kTraderMail);
  EXPECT_TRUE(customers.contains(EmailCodes::tooManyCodesText()));
  EXPECT_TRUE(customers.contains(EmailCodes::tooManyTriesText()));
  EXPECT_EQ(script(kNobodyMail), customers);
  EXPECT_EQ(mailsTo(kTraderMail).size(), EmailCodes::kMaxCodesPerWindow);
  EXPECT_TRUE(mailsTo(kNobodyMail).isEmpty());
  EXPECT_EQ(askAccountCode(QString(300, u'a') + QStringLiteral("@seldra.local")), "邮箱格式错误");

  // A signed-in customer's new address (the e-mail change) is mailed.
  clock().advance(EmailCodes::kWindowMs);
  ASSERT_EQ(
      call(QStringLiteral("FinanceAppAPI/user/sendMessage"), {{"email", kNobodyMail}}, kTrader).value("msg").toString(),
      "success");
  EXPECT_EQ(mailsTo(kNobodyMail).size(), 1);
}

// The broker's hour of codes is bounded whoever asks, and forgetting the
// addresses of an hour gone forgets nothing an address still counts: each
// hour an address spends its tries, then other addresses ask for the rest
// of the broker's thousand codes; the address stays refused throughout,
// and the code past the thousand is refused.
TEST_F(EmailCodesTest, TheBrokersHourOfCodesIsBoundedAndNoAddressInItIsForgotten) {
  EmailCodes& codes = EmailCodes::of(broker());
  const auto ask = [&](const QString& to) {
    return codes.send(EmailCodes::Purpose::kAccount, to, EmailCodes::Delivery::kNone);
  };
  const auto traderTries = [&](const QString& code) {
    return codes.take(EmailCodes::Purpose::kAccount, kTraderMail, code);
  };
  const int sentToTrader = EmailCodes::kMaxWrongTriesPerWindow / EmailCodes::kMaxWrongTries;
  for (int hour = 0; hour < 3; ++hour) {
    SCOPED_TRACE(hour);
    for (int round = 0; round < sentToTrader; ++round) {
      const std::optional<QString> code = ask(kTraderMail);
      ASSERT_TRUE(code);
      for (int n = 0; n < EmailCodes::kMaxWrongTries; ++n)
        EXPECT_EQ(traderTries(wrong(*code, n)), EmailCodes::Check::kWrong);
    }
    for (int n = 0; n < EmailCodes::kMaxCodesPerWindowAll - sentToTrader; ++n) {
      const QString other = QStringLiteral("other-%1-%2@seldra.local").arg(hour).arg(n);
      ASSERT_TRUE(ask(other)) << n;
      if (n % 100 == 0) {
        EXPECT_EQ(traderTries(codes.waiting(EmailCodes::Purpose::kAccount, other).value_or(QString())),
                  EmailCodes::Check::kLocked)
            << n;
      }
    }
    EXPECT_FALSE(ask(QStringLiteral("one-more@seldra.local"))) << "the broker's hour is spent";
    clock().advance(EmailCodes::kWindowMs + EmailCodes::kValidMs + kMinute);
  }
}

// A code lives its five minutes and an address's refusal its hour however
// the wall clock is set meanwhile: stepped back or forward an hour, or back
// and forward again, neither lasts longer nor ends sooner.
TEST_F(EmailCodesTest, ACodeAndARefusalLastTheirTimeWhenTheWallClockIsStepped) {
  constexpr qint64 kHour = 60 * kMinute;
  const QList<qint64> stepsOf[] = {{-kHour}, {kHour}, {-kHour, kHour}, {kHour, -kHour}};
  EmailCodes& codes = EmailCodes::of(broker());
  const auto send = [&](const QString& to) {
    return codes.send(EmailCodes::Purpose::kAccount, to, EmailCodes::Delivery::kNone).value_or(QString());
  };
  const auto take = [&](const QString& to, const QString& code) {
    return codes.take(EmailCodes::Purpose::kAccount, to, code);
  };
  int round = 0;
  for (const QList<qint64>& steps : stepsOf) {
    SCOPED_TRACE(testing::PrintToString(steps));
    const QString lives = QStringLiteral("lives-%1@seldra.local").arg(round);
    const QString expires = QStringLiteral("expires-%1@seldra.local").arg(round);
    const QString refused = QStringLiteral("refused-%1@seldra.local").arg(round++);
    const QString early = send(lives);
    const QString late = send(expires);
    for (int n = 0; n < EmailCodes::kMaxWrongTriesPerWindow; ++n) {
      const QString code = send(refused);
      take(refused, wrong(code, n));
    }
    for (const qint64 ms : steps) clock().stepWall(ms);
    clock().advance(EmailCodes::kValidMs);
    EXPECT_EQ(take(lives, early), EmailCodes::Check::kAccepted);
    clock().advance(1);
    EXPECT_EQ(take(expires, late), EmailCodes::Check::kExpired);
    clock().advance(EmailCodes::kWindowMs - EmailCodes::kValidMs - 1);
    EXPECT_EQ(take(refused, QStringLiteral("000000")), EmailCodes::Check::kLocked) << "to the millisecond";
    clock().advance(1);
    EXPECT_EQ(take(refused, QStringLiteral("000000")), EmailCodes::Check::kWrong) << "the hour is over";
  }
}

// The outbox keeps the newest mails, dropping the oldest, an earlier run's
// too: customers asking for codes every hour fill it no further.
TEST_F(EmailCodesTest, TheOutboxKeepsTheNewestMails) {
  const QString earlier = EmailCodes::of(broker()).outboxDir() + QStringLiteral("/mail-000000000000001-000001.txt");
  QFile leftOver(earlier);
  ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
  leftOver.close();
  QString last;
  for (int hour = 0; hour < 6; ++hour) {
    for (int n = 0; n < EmailCodes::kMaxCodesPerWindow; ++n) {
      clock().advance(7 * kMinute);
      accountCode(kDemoMail);
      last = accountCode(kTraderMail);
    }
  }
  const QStringList mails = EmailCodes::of(broker()).outbox();
  EXPECT_EQ(mails.size(), EmailCodes::kOutboxLimit);
  EXPECT_FALSE(QFile::exists(earlier));
  QFile newest(mails.constLast());
  ASSERT_TRUE(newest.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(newest.readAll()).contains(last));
}

}  // namespace

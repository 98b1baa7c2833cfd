// The broker's e-mail codes as a client meets them through the routes: a
// code cannot be guessed from another, serves only the address and purpose
// it was sent for, lasts five minutes and five wrong tries.
#include "broker/broker_rest_fixture.h"

#include "api_account/demo_account.h"
#include "api_account/demo_users.h"
#include "api_account/email_codes.h"
#include "api_funds/funds_state.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

constexpr qint64 kDemo = DemoAccount::kUserId;
constexpr qint64 kTrader = DemoUsers::kTraderId;
const QString kDemoMail = QString::fromLatin1(DemoAccount::kEmail);
const QString kTraderMail = QString::fromLatin1(DemoUsers::kTraderEmail);

class EmailCodesTest : public BrokerRestFixture {
 protected:
  // A code for signing in (or a reset or contact change) sent to `address`;
  // the request needs no session.
  QString accountCode(const QString& address) {
    EXPECT_EQ(call(QStringLiteral("FinanceAppAPI/user/sendMessage"), {{"email", address}}).value("code").toString(),
              "0");
    return mailedCode(address).value_or(QString());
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

// Codes come from the system's random source: two brokers started alike
// send different ones, so one's code tells nothing of the next.
TEST_F(EmailCodesTest, TwoBrokersStartedAlikeSendDifferentCodes) {
  std::unique_ptr<LocalBroker> other = startInProcess();
  ASSERT_TRUE(other);
  QStringList here;
  QStringList there;
  for (int n = 0; n < 4; ++n) {
    here << EmailCodes::of(broker()).send(EmailCodes::Purpose::kAccount, kDemoMail);
    there << EmailCodes::of(*other).send(EmailCodes::Purpose::kAccount, kDemoMail);
  }
  EXPECT_NE(here, there);
  for (const QString& code : here + there)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch()) << code.toStdString();
}

}  // namespace

/*
 * Checks how a sign-in code is requested by e-mail: which addresses pass, which typed text is
 * refused, and how the countdown holds back repeated requests. The first two tests run tables
 * through the rules. The others tap through a fixture that counts sends, captures toasts and moves
 * the clock by hand, so a minute of countdown takes no real time.
 */
#include "login_test_env.h"

#include "pages/login/email_code_request.h"
#include "utils/common/qd_utils.h"
#include "widgets/form/code_countdown.h"
#include "widgets/form/regex_formatter.h"

#include <gtest/gtest.h>

namespace {

TEST(EmailRules, TheGetCodeCheckAndTheSignInCheckAcceptDifferentAddresses) {
  struct Case {
    const char* address;
    bool codeButton;
    bool signIn;
  };
  // Neither rule contains the other: three rows pass only the button's check and one passes only
  // the sign-in's, so one function cannot replace both.
  const Case cases[] = {
      {"demo@seldra.local", true, true},
      {"first.last@mail.example.com", true, true},
      {"me!x@b.com", true, false},  // "!" in the name part
      {"a@b.c", false, true},       // one-letter last label
      {"\"odd name\"@example.com", true, false},
      {"x@[10.0.0.1]", true, false},
      {"a..b@example.com", false, false},
      {"x@y", false, false},
      {"", false, false},
      {"a b@example.com", false, false},
  };
  for (const Case& c : cases) {
    const QString address = QString::fromUtf8(c.address);
    EXPECT_EQ(EmailCodeRequest::acceptsEmail(address), c.codeButton) << c.address;
    EXPECT_EQ(QDUtils::isEmail(address), c.signIn) << c.address;
  }
}

TEST(RegexFormatterTest, RefusesEveryEditThatBringsWhiteSpace) {
  const RegexFormatter formatter;
  struct Case {
    QString text;
    bool accepted;
  };
  // White space here goes beyond ASCII: the ideographic and no-break spaces are refused like a
  // blank or a tab, at the end of the text as well as inside it.
  const QList<Case> cases{
      {QString(), true},
      {QStringLiteral("abc@d.com"), true},
      {QStringLiteral("a b"), false},
      {QStringLiteral("tab\there"), false},
      {QStringLiteral("ideographic\u3000space"), false},
      {QStringLiteral("no\u00A0break"), false},
      {QStringLiteral("trailing "), false},
  };
  for (const Case& c : cases) EXPECT_EQ(formatter.accepts(c.text), c.accepted) << c.text.toStdString();

  const auto filter = formatter.filter();
  const InputFilterLineEdit::Value before{QStringLiteral("ab"), 2};
  // A refused edit gives back the earlier value whole, its 2 as well as its text; nothing is
  // stripped to make "abc".
  EXPECT_EQ(filter(before, {QStringLiteral("ab c"), 4}), before);
  EXPECT_EQ(filter(before, {QString(), 0}).text, QString());
}

class EmailCodeRequestTest : public ::testing::Test {
 protected:
  // Declared before the countdown, so it is built first and destroyed last: the clock that drives
  // the countdown outlives it.
  LoginTestEnv env;
  CodeCountdown countdown{CodeCountdown::kSignInLabels};
  int sends = 0;
  std::function<void()> send = [this] { ++sends; };
};

TEST_F(EmailCodeRequestTest, CountsDownOneSecondAtATimeAndIgnoresTapsMeanwhile) {
  EmailCodeRequest::tap(&countdown, QStringLiteral("demo@seldra.local"), send);
  EXPECT_EQ(sends, 1);
  EXPECT_FALSE(countdown.enabled());
  // Taken before time moves, so the index equals the seconds passed: 0 holds "60s", 59 holds "1s"
  // and 60 the retry label.
  QStringList labels{countdown.label()};
  for (int second = 1; second <= 60; ++second) {
    env.clock.advance(1000);
    labels << countdown.label();
    // Comes after the label is read. At second 60 the countdown has just ended, so this tap sends
    // again and restarts it, hence two sends and "60s" at the end.
    EmailCodeRequest::tap(&countdown, QStringLiteral("demo@seldra.local"), send);
    if (second < 60) {
      EXPECT_EQ(sends, 1) << "a tap during the countdown sends nothing";
    }
  }
  EXPECT_EQ(labels.first(), QStringLiteral("60s"));
  EXPECT_EQ(labels.at(1), QStringLiteral("59s"));
  EXPECT_EQ(labels.at(59), QStringLiteral("1s"));
  EXPECT_EQ(labels.at(60), QStringLiteral("重新获取"));
  EXPECT_EQ(countdown.label(), QStringLiteral("60s")) << "the tap after it ended started a new countdown";
  EXPECT_EQ(sends, 2);
}

TEST_F(EmailCodeRequestTest, EndsWithTheRetryLabelAndStopsItsTimer) {
  EmailCodeRequest::tap(&countdown, QStringLiteral("demo@seldra.local"), send);
  env.clock.advance(60 * 1000);
  EXPECT_TRUE(countdown.enabled());
  EXPECT_EQ(countdown.label(), QStringLiteral("重新获取"));
  // One more second lets a timer that was still running show itself in the count below.
  env.clock.advance(1000);
  EXPECT_EQ(env.clock.activeTimers(), 0);
}

TEST_F(EmailCodeRequestTest, ARefusedAddressToastsAndStartsNothing) {
  EmailCodeRequest::tap(&countdown, QString(), send);
  EXPECT_EQ(env.toast.texts, QStringList{QStringLiteral("请输入正确的邮箱格式")});
  EXPECT_EQ(sends, 0);
  EXPECT_TRUE(countdown.enabled());
  // Still the first-time label, not the retry one: a refused tap does not count as a request.
  EXPECT_EQ(countdown.label(), QStringLiteral("获取验证码"));
  EXPECT_EQ(env.clock.activeTimers(), 0);
}

}  // namespace

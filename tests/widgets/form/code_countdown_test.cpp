#include "widgets/form/code_countdown.h"

#include "customers/customer_config_manager.h"
#include "support/fakes/fake_clock.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>

// The two get-code controls share one countdown and keep their own texts and
// moments: the sign-in link counts from "60s" at the tap and ends on
// "重新获取"; the settings button shows its idle text until the first second
// passed, counts "59S" … "1S" and ends on its idle text again.
class CodeCountdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();  // the text tables
    previousLocale = Texts::localeName();
    Texts::setLocale(QStringLiteral("zh_CN"));
  }
  void TearDown() override {
    if (previousLocale.isEmpty())
      Texts::clearLocale();
    else
      Texts::setLocale(previousLocale);
  }

  // The label before the start, right after it, after each of the 60 seconds.
  static QStringList labelsOfOneRun(CodeCountdown& countdown, FakeClock& clock) {
    QStringList labels{countdown.label()};
    countdown.start();
    labels << countdown.label();
    for (int second = 1; second <= CodeCountdown::kSeconds; ++second) {
      clock.advance(CodeCountdown::kTickMs);
      labels << countdown.label();
    }
    return labels;
  }

  FakeClock clock;
  QString previousLocale;
};

TEST_F(CodeCountdownTest, EachControlKeepsItsTextsFromStartToEnd) {
  struct Case {
    const char* name;
    CodeCountdown::Labels labels;
    QStringList expected;  // before, at the start, after 1 s, 59 s, 60 s
  };
  const Case cases[] = {
      {"sign-in", CodeCountdown::kSignInLabels, {"获取验证码", "60s", "59s", "1s", "重新获取"}},
      {"settings", CodeCountdown::kSettingLabels, {"获取验证码", "获取验证码", "59S", "1S", "获取验证码"}},
  };
  for (const Case& c : cases) {
    CodeCountdown countdown(c.labels);
    const QStringList labels = labelsOfOneRun(countdown, clock);
    EXPECT_EQ((QStringList{labels.at(0), labels.at(1), labels.at(2), labels.at(60), labels.at(61)}), c.expected)
        << c.name;
    EXPECT_TRUE(countdown.enabled()) << c.name;
    EXPECT_EQ(clock.activeTimers(), 0) << c.name << ": the timer stops at the end";
  }
}

TEST_F(CodeCountdownTest, TheCardSequenceHoldsZeroForOneMoreSecond) {
  CodeCountdown countdown(CodeCountdown::kCardLabels);
  QStringList labels = labelsOfOneRun(countdown, clock);
  // Before, at the start, after 1 s, 59 s and 60 s.
  EXPECT_EQ((QStringList{labels.at(0), labels.at(1), labels.at(2), labels.at(60), labels.at(61)}),
            (QStringList{"获取验证码", "获取验证码", "59S", "1S", "0S"}));
  EXPECT_FALSE(countdown.enabled()) << "still off at 0S";
  clock.advance(CodeCountdown::kTickMs);
  EXPECT_EQ(countdown.label(), "获取验证码");
  EXPECT_TRUE(countdown.enabled());
  EXPECT_EQ(clock.activeTimers(), 0);
  // A second run counts the same way.
  labels = labelsOfOneRun(countdown, clock);
  EXPECT_EQ(labels.at(61), "0S");
}

TEST_F(CodeCountdownTest, IsOffWhileItRunsAndWhileARequestRuns) {
  CodeCountdown countdown(CodeCountdown::kSettingLabels);
  int changes = 0;
  QObject::connect(&countdown, &CodeCountdown::changed, [&] { ++changes; });

  countdown.requestStarted();
  EXPECT_FALSE(countdown.enabled());
  EXPECT_FALSE(countdown.running());
  countdown.requestFailed();
  EXPECT_TRUE(countdown.enabled());
  EXPECT_EQ(clock.activeTimers(), 0) << "a failed request starts nothing";

  countdown.requestStarted();
  countdown.requestSucceeded();
  EXPECT_TRUE(countdown.running());
  EXPECT_FALSE(countdown.enabled());
  EXPECT_EQ(changes, 4);
  clock.advance(59 * CodeCountdown::kTickMs);
  EXPECT_FALSE(countdown.enabled());
  EXPECT_EQ(countdown.secondsLeft(), 1);
  clock.advance(CodeCountdown::kTickMs);
  EXPECT_TRUE(countdown.enabled());
  EXPECT_EQ(countdown.secondsLeft(), 0);
  EXPECT_EQ(changes, 4 + 60);
}

TEST_F(CodeCountdownTest, ASecondStartBeginsAFreshCountWithOneTimer) {
  CodeCountdown countdown(CodeCountdown::kSignInLabels);
  countdown.start();
  clock.advance(5 * CodeCountdown::kTickMs);
  EXPECT_EQ(countdown.label(), "55s");
  countdown.start();
  EXPECT_EQ(countdown.label(), "60s");
  EXPECT_EQ(clock.activeTimers(), 1);
  clock.advance(CodeCountdown::kTickMs);
  EXPECT_EQ(countdown.secondsLeft(), 59);
}

TEST_F(CodeCountdownTest, ItsTimerEndsWithItsOwner) {
  {
    CodeCountdown countdown(CodeCountdown::kSignInLabels);
    countdown.start();
    EXPECT_EQ(clock.activeTimers(), 1);
  }
  EXPECT_EQ(clock.activeTimers(), 0);
}

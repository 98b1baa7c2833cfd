// One customer signs out and another signs in on the same window: nothing of
// the first shows in the second session, whichever way the first ended.
#include "session_switch_fixture.h"

#include <QFile>

#include <algorithm>

namespace {

enum class SignOut { kSettings, kAccountClosed, kKickedOut, kTokenRefused };

enum class Pair { kDemoOrgan, kOrganDemo, kTraderOrgan, kDemoCorporate };

struct SwitchCase {
  const char* name;
  Pair pair;
  SignOut way;
  friend void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }
};

class SessionSwitchTest : public SessionSwitchFixture, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  void SetUp() override {
    SessionSwitchFixture::SetUp();
    if (HasFatalFailure()) return;
    switch (GetParam().pair) {
      case Pair::kDemoOrgan: first = demo(), second = organ(); break;
      case Pair::kOrganDemo: first = organ(), second = demo(); break;
      case Pair::kTraderOrgan: first = trader(), second = organ(); break;
      case Pair::kDemoCorporate: first = demo(), second = corporate(); break;
    }
    distinguish(first, QStringLiteral("6250 9931 7402 8816"), 7'654'321);
    distinguish(second, QStringLiteral("6250 4417 0359 2264"), 1'234'567);
  }

  void signOut() {
    switch (GetParam().way) {
      case SignOut::kSettings: signOutThroughSettings(); break;
      case SignOut::kAccountClosed: closeTheAccount(); break;
      case SignOut::kKickedOut: kickedOut(); break;
      case SignOut::kTokenRefused: tokenRefused(first.userId); break;
    }
  }

  SessionCustomer first;
  SessionCustomer second;
};

TEST_P(SessionSwitchTest, NothingOfTheFirstCustomerShowsToTheNext) {
  const QStringList signedOutControllers = ControllerRegistry::classNames();
  signIn(first);
  ASSERT_FALSE(HasFatalFailure());
  QStringList seen;
  visitEverything(seen);
  ASSERT_FALSE(HasFatalFailure());
  // What is looked for below shows while its customer is signed in.
  EXPECT_EQ(missingOf(first, seen), "");
  QSet<QString> onlyFirst;
  lookAround(first, second, onlyFirst);
  ASSERT_FALSE(HasFatalFailure());
  const QSet<qint64> firstConnections = quoteConnections();

  signOut();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(textsOf(first, everyText()), "");
  EXPECT_EQ(shownOverTheSignIn(window.get()), "");
  // Both sockets' sessions ended: the broker has no connection of the
  // customer's left, and the quote socket keeps no list filled for the
  // customer for the next session.
  EXPECT_TRUE(waitUntil([&] {
    return broker().openConnections(SocketKind::Trade).isEmpty() &&
           broker().openConnections(SocketKind::Quote).isEmpty();
  }));
  EXPECT_EQ(customerKeyLists(), "");
  // Only the sign-in window's and the permanent ones are left.
  EXPECT_EQ(ControllerRegistry::classNames().join(u' ').toStdString(), signedOutControllers.join(u' ').toStdString());

  signIn(second);
  ASSERT_FALSE(HasFatalFailure());
  seen = everyText();
  visitEverything(seen);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(textsOf(first, seen), "");
  EXPECT_EQ(missingOf(second, seen), "");
  // No message of the next customer's quote connections names a security
  // only the first held, watched or looked at. The market list's rows are
  // every customer's.
  const QStringList rowsNow = MQSocketManager::instance().optionRoutingKeys();
  EXPECT_EQ(sorted(keysNamedSince(firstConnections) & (onlyFirst - QSet<QString>(rowsNow.begin(), rowsNow.end()))), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SessionSwitchTest,
    ::testing::Values(SwitchCase{"DemoThenOrganThroughSettings", Pair::kDemoOrgan, SignOut::kSettings},
                      SwitchCase{"OrganThenDemoThroughSettings", Pair::kOrganDemo, SignOut::kSettings},
                      SwitchCase{"DemoThenOrganKickedOut", Pair::kDemoOrgan, SignOut::kKickedOut},
                      SwitchCase{"TraderThenOrganKickedOut", Pair::kTraderOrgan, SignOut::kKickedOut},
                      SwitchCase{"OrganThenDemoTokenRefused", Pair::kOrganDemo, SignOut::kTokenRefused},
                      SwitchCase{"DemoThenOrganClosingTheAccount", Pair::kDemoOrgan, SignOut::kAccountClosed},
                      SwitchCase{"DemoThenCorporateThroughSettings", Pair::kDemoCorporate, SignOut::kSettings}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Resident memory of the test process, in KiB (0 when unknown).
qint64 residentKib() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

int liveMainPages() {
  int n = 0;
  for (QWidget* widget : QApplication::allWidgets()) n += qobject_cast<MainPage*>(widget) ? 1 : 0;
  return n;
}

using SessionSwitchingTest = SessionSwitchFixture;

// Twenty sign-ins, the two customers in turn, each visiting the parts built
// when first shown: every session leaves the same controllers and widgets
// behind it, and memory stays where it was after the second.
TEST_F(SessionSwitchingTest, SwitchingTwentyTimesLeavesNothingOfEarlierSessions) {
  constexpr int kSwitches = 20;
  const QStringList signedOutControllers = ControllerRegistry::classNames();
  QList<qint64> resident;
  QList<int> controllers;
  QList<int> widgets;
  for (int i = 1; i <= kSwitches; ++i) {
    signIn(i % 2 ? demo() : organ());
    ASSERT_FALSE(HasFatalFailure()) << "sign-in " << i;
    visitLazilyBuilt();
    ASSERT_FALSE(HasFatalFailure()) << "visit " << i;
    // The pages not visited are built a frame apart after the sign-in: all of them counted.
    for (int index = MainState::kMarket; index <= MainState::kMessage; ++index) page->page(index);
    settle();
    controllers << ControllerRegistry::count();
    EXPECT_EQ(liveMainPages(), 1) << "sign-in " << i;
    signOutThroughSettings();
    ASSERT_FALSE(HasFatalFailure()) << "sign-out " << i;
    EXPECT_EQ(ControllerRegistry::classNames(), signedOutControllers) << "sign-out " << i;
    EXPECT_EQ(liveMainPages(), 0) << "sign-out " << i;
    widgets << int(QApplication::allWidgets().size());
    // What the test and the in-process broker record of each session is not the client's memory.
    settle();
    httpConsole.clear();
    core().clearOutcomes();
    broker().recorder().clear();
    tradeServer().clearRecords();
    resident << residentKib();
  }
  // The same customer's sessions register as many controllers each time.
  for (int i = 2; i < kSwitches; ++i) EXPECT_EQ(controllers[i], controllers[i - 2]) << "session " << i + 1;
  // A toast of the sign-out may still be on its way out when counted, and a
  // widget Qt builds once on first need (a tool tip) may come in any session:
  // the fewest of three sign-outs in a row may be a couple higher at the end.
  // Anything a session leaves behind grows by one or more each session, at
  // least 16 over the run.
  constexpr int kBuiltOnce = 2;
  QStringList counted;
  for (int n : widgets) counted << QString::number(n);
  EXPECT_LE(*std::min_element(widgets.end() - 3, widgets.end()),
            *std::min_element(widgets.begin() + 1, widgets.begin() + 4) + kBuiltOnce)
      << "widgets after each sign-out: " << counted.join(u' ').toStdString();
  ASSERT_GT(resident[1], 0);
  EXPECT_LE(resident.last(), resident[1] * 11 / 10)
      << "KiB after the 2nd and 20th: " << resident[1] << " " << resident.last();
  QStringList series;
  for (qint64 kib : resident) series << QString::number(kib);
  RecordProperty("rss_kib_each", series.join(u' ').toStdString());
  RecordProperty("rss_kib_2nd", QString::number(resident[1]).toStdString());
  RecordProperty("rss_kib_20th", QString::number(resident.last()).toStdString());
  RecordProperty("controllers_signed_in",
                 (QString::number(controllers[0]) + u'/' + QString::number(controllers[1])).toStdString());
}

}  // namespace

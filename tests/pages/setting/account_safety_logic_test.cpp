/*
 * Checks how the account safety controller reads the stored user, switches algorithmic trading and
 * closes the account, against a fake server and a test database. A test signs a user in, starts
 * the controller and waits for its load, then calls an action and looks at toasts, requests,
 * stored data and navigation. Results arrive asynchronously, so checks wait for a visible effect
 * first. When a test expects that nothing was sent, it drains the event loop before counting
 * requests.
 */
#include "pages/setting/account_safety_logic.h"
#include "setting_fixture.h"
#include "utils/eventbus/trade_changes.h"

namespace {

const QString kAlgoPath = QStringLiteral("FinanceAppAPI/user/openAlgorithmState");
const QString kClosePath = QStringLiteral("FinanceAppAPI/user/closeUser");

class AccountSafetyLogicTest : public SettingFixture {
 protected:
  // Call signIn first, because the controller takes its state from the user stored at that time.
  // The registry holds the controller, and the returned pointer is good only until the registry is
  // cleared or the controller replaced.
  AccountSafetyLogic* start() {
    logic = ControllerRegistry::put(new AccountSafetyLogic());
    EXPECT_TRUE(waitUntil([&] { return logic->state()->loaded; }));
    return logic;
  }

  AccountSafetyLogic* logic = nullptr;
};

TEST_F(AccountSafetyLogicTest, ReadsTheStoredUserOnce) {
  struct Case {
    QJsonObject user;
    bool granted, on, enabled, showClose;
  };
  // Only a grantLoginState of 1 counts as granted. For algorithmState, 1 is on, 2 is off and 3
  // disables the switch; a missing or unknown value such as 7 leaves it off but usable. Closing
  // the account is hidden for state 2 and for organUserType 1.
  const Case cases[] = {
      {{{"grantLoginState", 1}, {"algorithmState", 1}}, true, true, true, true},
      {{{"grantLoginState", 2}, {"algorithmState", 2}}, false, false, true, true},
      {{{"grantLoginState", 0}, {"algorithmState", 3}}, false, false, false, true},
      {{}, false, false, true, true},
      {{{"algorithmState", 7}}, false, false, true, true},
      {{{"state", 2}}, false, false, true, false},
      {{{"organUserType", 1}}, false, false, true, false},
  };
  for (const Case& c : cases) {
    signIn(c.user);
    start();
    const AccountSafetyState& state = *logic->state();
    EXPECT_EQ(state.grantLoginState, c.granted) << QJsonDocument(c.user).toJson().constData();
    EXPECT_EQ(state.algoSwitchOn, c.on) << QJsonDocument(c.user).toJson().constData();
    EXPECT_EQ(state.algoSwitchEnabled, c.enabled) << QJsonDocument(c.user).toJson().constData();
    EXPECT_EQ(state.showAccountCancel, c.showClose) << QJsonDocument(c.user).toJson().constData();
  }
}

TEST_F(AccountSafetyLogicTest, DisabledAlgorithmicTradingSendsNothing) {
  signIn({{"algorithmState", 3}});
  start();
  logic->algoSwitch();
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
  EXPECT_EQ(toast.texts, QStringList{"算法交易已禁用！"});
  // A request sent late would still be queued when the toast appears, so the queue is emptied
  // before counting.
  drainEvents();
  EXPECT_EQ(requestsTo(kAlgoPath), 0);
}

TEST_F(AccountSafetyLogicTest, SwitchOnStoresTheUserBeforeTheEvent) {
  signIn();  // no algorithmState: off
  start();
  // What a listener of the event reads from the database. The listener and
  // its reads go with the body, never outliving `seenByListener`.
  std::optional<qint64> seenByListener;
  QObject listener;
  TradeChanges::on(&listener, TradeChanges::Signal::kAlgorithmSwitch, [&] {
    // A missing state reads as 0, which cannot be mistaken for 1 (on) or 2 (off).
    database->getUser(&listener,
                      [&](const DbResult<DBUser>& r) { seenByListener = r.value.algorithmState.value_or(0); });
  });
  logic->algoSwitch();
  ASSERT_TRUE(waitUntil([&] { return seenByListener.has_value(); }));
  // The listener read the database after the event, so finding 1 there means the new state was
  // stored before the event went out.
  EXPECT_EQ(*seenByListener, 1);
  EXPECT_EQ(lastTo(kAlgoPath)->params.value("status").toInteger(), 1);
  EXPECT_TRUE(loading.calls.isEmpty());
  EXPECT_EQ(toast.texts, QStringList{"算法交易已开启！"});
  // The controller's own state may follow later than the listener's read, so it gets a separate
  // wait.
  ASSERT_TRUE(waitUntil([&] { return logic->state()->algoSwitchOn; }));

  // Without the reset, the next wait would pass at once on the value from switching on.
  seenByListener.reset();
  logic->algoSwitch();
  ASSERT_TRUE(waitUntil([&] { return seenByListener.has_value(); }));
  EXPECT_EQ(*seenByListener, 2);
  ASSERT_TRUE(waitUntil([&] { return !logic->state()->algoSwitchOn; }));
  EXPECT_EQ(lastTo(kAlgoPath)->params.value("status").toInteger(), 2);
  EXPECT_EQ(storedUser().algorithmState, 2);
  EXPECT_EQ(toast.texts.last(), "算法交易已关闭！");
}

TEST_F(AccountSafetyLogicTest, RefusedSwitchShowsItsOwnNoticeAndKeepsThePosition) {
  signIn({{"algorithmState", 2}});
  start();
  core->setSwitch(kAlgoPath, RestSwitch::failure("1001", "服务器拒绝"));
  logic->algoSwitch();
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
  // The server's message is not shown here; the switch has a fixed text for every refusal.
  EXPECT_EQ(toast.texts, QStringList{"算法交易设置失败！"});
  EXPECT_FALSE(logic->state()->algoSwitchOn);
  EXPECT_EQ(storedUser().algorithmState, 2);
}

TEST_F(AccountSafetyLogicTest, AcceptedSwitchIsStoredAfterTheDialogClosed) {
  signIn({{"algorithmState", 2}});
  start();
  core->setSwitch(kAlgoPath, RestSwitch::held());
  logic->algoSwitch();
  // The request must have reached the server before the controller is destroyed, or there would be
  // no reply left to release.
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(kAlgoPath) == 1; }, kRoundTripBoundMs));
  ControllerRegistry::clear();  // the dialog goes before the reply
  EXPECT_EQ(core->release(kAlgoPath), 1);
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }, kRoundTripBoundMs));
  // The toast alone does not prove that the write has finished, so the database is settled before
  // it is read.
  settleDatabase();
  EXPECT_EQ(storedUser().algorithmState, 1);
}

TEST_F(AccountSafetyLogicTest, FrozenUserGetsTheNoticeOnEveryGuardedAction) {
  signIn({{"state", 2}});
  start();
  int opened = 0;
  AccountSafetyLogic::Openers openers;
  openers.tradePwd = [&] { ++opened; };
  openers.loginPwd = [&] { ++opened; };
  openers.authorize = [&](bool) { ++opened; };
  logic->setOpeners(openers);
  logic->modifyTradePwd();
  logic->modifyLoginPwd();
  logic->authorizedAction(false);
  logic->algoSwitch();
  // Four actions give four notices, one each, and none of them reaches an opener or the server.
  ASSERT_TRUE(waitUntil([&] { return toast.texts.size() == 4; }));
  EXPECT_EQ(toast.texts, QStringList(4, "当前状态不能操作此功能！"));
  drainEvents();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(requestsTo(kAlgoPath), 0);
}

TEST_F(AccountSafetyLogicTest, AcceptedClosingSignsOutLocally) {
  signIn();
  start();
  // Set to true beforehand, so that the false expected below can only come from the closing.
  SharedPrefs::setBool("emailLogin", true);
  logic->confirmCloseAccount();
  ASSERT_TRUE(awaitRequests(kClosePath));
  EXPECT_EQ(toast.texts, QStringList{"销户申请已提交!"});
  EXPECT_EQ(navigator.calls, QStringList{"replace:/login"});
  EXPECT_EQ(sessionEnd.calls, (QStringList{"endTradeSession", "endQuoteSession"}));
  EXPECT_FALSE(SharedPrefs::getBool("emailLogin"));
  // Closing ends the sessions but keeps the stored user, and it sends no sign-out request of its
  // own.
  EXPECT_FALSE(storedUser().isEmpty());
  EXPECT_EQ(requestsTo("FinanceAppAPI/user/loginOut"), 0);
}

TEST_F(AccountSafetyLogicTest, RefusedClosingKeepsTheSession) {
  signIn();
  start();
  SharedPrefs::setBool("emailLogin", true);
  core->setSwitch(kClosePath, RestSwitch::failure("1001", "持仓未清空"));
  logic->confirmCloseAccount();
  ASSERT_TRUE(awaitRequests(kClosePath));
  // Unlike the algorithm switch, a refused closing shows the server's own message.
  EXPECT_EQ(toast.texts, QStringList{"持仓未清空"});
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_TRUE(sessionEnd.calls.isEmpty());
  EXPECT_TRUE(SharedPrefs::getBool("emailLogin"));
}

}  // namespace

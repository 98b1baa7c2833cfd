/*
 * Runs the asynchronous buy and sell verdicts of OrderJudge against a temporary database and
 * records what they toast. A judgement gets a function that reads the form and a callback for the
 * verdict; the stored user state is looked up first and the form is read afterwards. SetUp
 * prepares a form that passes, so a test spoils just the part it is about.
 */
#include "pages/trade/pc/trade_stock/manager/order_judge.h"

#include "customers/customer_config_manager.h"
#include "support/fakes/fake_toast.h"
#include "utils/database/db_test_support.h"
#include "utils/database/user_tables.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/translation/texts.h"

namespace {

// The forms' side of the checks against a real (temporary) database.
}  // namespace

class OrderJudgeTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    rules.isTradeTime = 1;
    // The form holds a pointer, so copies handed to a judgement still see the fixture's own rules.
    form.rules = &rules;
    form.priceText = QStringLiteral("10.00");
    form.numText = QStringLiteral("300");
    form.canBuyCount = 1000;
    form.availableCount = 1000;
  }
  void TearDown() override {
    Texts::clearLocale();
    DbTest::TearDown();
  }

  // Id 8 goes into both the preferences and the row, which is how the lookup finds this user.
  // State 2 is refused as frozen, state 1 goes on to the form checks.
  void storeUser(qint64 state) {
    SharedPrefs::setInt(PrefKeys::kUserId, 8);
    DBUser user;
    user.userId = 8;
    user.state = state;
    const auto r = await<qint64>([&](QObject* c, auto done) {
      manager->run<qint64>([user](SqliteConnection& db) { return UserTables::insertUser(db, user); }, c, done);
    });
    ASSERT_TRUE(r.ok);
  }

  // Turns the callback into a return value by running events until it fires. Without an answer the
  // result stays empty, which equals neither true nor false, so a silent judgement fails the
  // comparison.
  std::optional<bool> judge(void (*side)(QObject*, OrderJudge::ReadForm, std::function<void(bool)>)) {
    std::optional<bool> answer;
    side(
        &context, [this] { return form; }, [&](bool ok) { answer = ok; });
    waitUntil([&] { return answer.has_value(); });
    return answer;
  }

  FakeToast toasts;
  MinChangeInfo rules;
  CheckInput form;
};

TEST_F(OrderJudgeTest, AFrozenUserIsRefusedBeforeAnythingElse) {
  storeUser(2);
  // Missing rules would be refused too, so the frozen text proves which check comes first.
  form.rules = nullptr;
  EXPECT_EQ(judge(&OrderJudge::buyOrder), false);
  EXPECT_EQ(judge(&OrderJudge::sellOrder), false);
  EXPECT_EQ(toasts.texts, (QStringList{"冻结不可操作", "冻结不可操作"}));
}

TEST_F(OrderJudgeTest, TheFormIsReadAfterTheDatabaseAnswered) {
  storeUser(1);
  std::optional<bool> answer;
  OrderJudge::buyOrder(
      &context, [this] { return form; }, [&](bool ok) { answer = ok; });
  form.numText.clear();  // typed while the frozen flag was being read
  ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
  EXPECT_FALSE(*answer);
  EXPECT_EQ(toasts.texts, QStringList{"请输入交易数量"});

  form.numText = QStringLiteral("300");
  EXPECT_EQ(judge(&OrderJudge::sellOrder), true);
  EXPECT_EQ(toasts.texts.size(), 1);
}

TEST_F(OrderJudgeTest, NothingRunsOnceTheFormIsGone) {
  bool called = false;
  {
    // This local form hides the fixture's member and dies at the end of the block, before the
    // events that would deliver its answer have run.
    QObject form;
    OrderJudge::buyOrder(
        &form,
        [&] {
          called = true;
          return CheckInput();
        },
        [&](bool) { called = true; });
  }
  // A later judgement completes after the first would have.
  EXPECT_TRUE(judge(&OrderJudge::buyOrder).has_value());
  EXPECT_FALSE(called);
}

TEST_F(OrderJudgeTest, StepNoticesAreToasted) {
  StepResult step;
  step.changed = true;
  // The argument replaces the x in the text, giving 最高委托100000股.
  step.notice = Refusal{QStringLiteral("最高委托x股"), {QStringLiteral("100000")}, true};
  EXPECT_TRUE(OrderJudge::applyNotice(step));
  EXPECT_FALSE(OrderJudge::pass(Refusal{QStringLiteral("股票配置信息错误，请联系客户经理"), {}, false}));
  EXPECT_EQ(toasts.texts, (QStringList{"最高委托100000股", "股票配置信息错误，请联系客户经理"}));
}

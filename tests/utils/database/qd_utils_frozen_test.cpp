/*
 * Checks that a user counts as frozen only when the stored state is 2, and that the notice shown
 * for it follows the current language. The state tests store a user, sign it in through the
 * preferences and wait for isFrozen's asynchronous answer.
 */
#include "db_test_support.h"

#include "customers/customer_config_manager.h"
#include "support/fakes/fake_toast.h"
#include "utils/common/qd_utils.h"
#include "utils/database/user_tables.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/translation/texts.h"

class FrozenTest : public DbTest {
 protected:
  // Stores a user with the given state (none: no user at all) and signs it in.
  void storeUser(std::optional<qint64> state) {
    SharedPrefs::setInt(PrefKeys::kUserId, 8);
    // The row is inserted even when `state` is nullopt; only its state is then absent.
    DBUser user;
    user.userId = 8;
    user.state = state;
    const auto r = await<qint64>([&](QObject* c, auto done) {
      manager->run<qint64>([user](SqliteConnection& db) { return UserTables::insertUser(db, user); }, c, done);
    });
    ASSERT_TRUE(r.ok);
  }
  bool frozen() {
    // Empty until the callback runs, which keeps "not answered yet" apart from "not frozen".
    std::optional<bool> answer;
    QDUtils::isFrozen(&context, [&](bool f) { answer = f; });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
    return answer.value_or(false);
  }
};

TEST_F(FrozenTest, NobodyStoredIsNotFrozen) { EXPECT_FALSE(frozen()); }

class FrozenStateTest : public FrozenTest, public ::testing::WithParamInterface<std::optional<qint64>> {};

TEST_P(FrozenStateTest, OnlyStateTwoIsFrozen) {
  storeUser(GetParam());
  // An empty optional compares unequal to 2, so an absent state is expected not to be frozen.
  EXPECT_EQ(frozen(), GetParam() == 2);
}

INSTANTIATE_TEST_SUITE_P(States, FrozenStateTest,
                         ::testing::Values(std::nullopt, std::optional<qint64>(0), std::optional<qint64>(1),
                                           std::optional<qint64>(2), std::optional<qint64>(3)));

TEST(FreezeTips, ToastsTheNoticeInTheCurrentLanguage) {
  CustomerConfigManager::init();
  // The locale is shared by the whole process, so it is put back at the end.
  const QString previous = Texts::localeName();
  FakeToast toast;
  Texts::setLocale(QStringLiteral("zh_CN"));
  QDUtils::showFreezeTips();
  Texts::setLocale(QStringLiteral("en_US"));
  QDUtils::showFreezeTips();
  ASSERT_EQ(toast.texts.size(), 2);
  EXPECT_EQ(toast.texts.at(0), QStringLiteral("当前状态不能操作此功能！"));
  EXPECT_EQ(toast.texts.at(1), QStringLiteral("This function is not available in the current state!"));
  // An empty name is taken to mean that no locale was set, so it is cleared instead of set.
  if (previous.isEmpty())
    Texts::clearLocale();
  else
    Texts::setLocale(previous);
}

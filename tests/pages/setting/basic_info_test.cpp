/*
 * Checks the basic info page: what its card shows, which icon it picks, and what its buttons do
 * for normal and frozen users. The page fills itself from the session, so a test signs in before
 * building it and later changes need a rebuild or a refresh event. Sign-out runs through the fake
 * server, and its local effects are expected only once the reply is accepted.
 */
#include "pages/setting/basic_info_page.h"
#include "setting_fixture.h"
#include "support/fakes/seam_journal.h"
#include "utils/eventbus/account_events.h"
#include "utils/eventbus/event_bus.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString kLogoutPath = QStringLiteral("FinanceAppAPI/user/loginOut");

class BasicInfoTest : public SettingFixture {
 protected:
  BasicInfoPage* build() {
    page = std::make_unique<BasicInfoPage>();
    return page.get();
  }
  std::unique_ptr<BasicInfoPage> page;
};

TEST_F(BasicInfoTest, CardShowsTheSignedInUser) {
  signIn();
  build();
  EXPECT_EQ(page->nameLabel()->text(), "陈示例");
  EXPECT_EQ(page->idLabel()->text(), QString::number(kUser));
  EXPECT_EQ(page->accountLabel()->text(), QString::fromLatin1(DemoAccount::kTradeAccount));
  EXPECT_EQ(page->phoneBox()->text(), "6****7");
  EXPECT_EQ(page->emailBox()->text(), "d****o@seldra.local");
  session.accountNo.clear();
  // The label keeps its old text until the page is rebuilt; changing the session alone does not
  // reach it.
  page->rebuild();
  EXPECT_TRUE(page->accountLabel()->text().isEmpty());
}

TEST_F(BasicInfoTest, GenderIconByTheUsersField) {
  const QString man = QStringLiteral("assets/pc/images/my_icon_man.png");
  const QString woman = QStringLiteral("assets/pc/images/my_icon_woman.png");
  EXPECT_EQ(BasicInfoPage::genderIconPath(QStringLiteral("1"), true), man);
  EXPECT_EQ(BasicInfoPage::genderIconPath(QStringLiteral("0"), true), woman);
  // The flag matters only when no gender is stored: true then gives the woman icon and false the
  // man icon. A stored value wins, as "1" gives the man icon although the flag is true.
  EXPECT_EQ(BasicInfoPage::genderIconPath(std::nullopt, true), woman);
  EXPECT_EQ(BasicInfoPage::genderIconPath(std::nullopt, false), man);
}

TEST_F(BasicInfoTest, BoxesFollowRefreshBasicInfo) {
  signIn();
  build();
  session.user.mobileNo = QStringLiteral("138****5678");
  // The event carries no data, so the box has to read the new number from the session, which must
  // be changed before firing.
  EventBus::instance().fire(RefreshBasicInfo());
  ASSERT_TRUE(waitUntil([&] { return page->phoneBox()->text() == "138****5678"; }));
}

TEST_F(BasicInfoTest, FrozenUserMayReadAndSignOutButNotChange) {
  signIn({{"state", 2}});
  build();
  SharedPrefs::setBool("emailLogin", true);
  int opened = 0;
  page->logic()->setOpeners({[&] { ++opened; }, [&] { ++opened; }});
  click(page->phoneButton());
  click(page->emailButton());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.size() == 2; }));
  EXPECT_EQ(toast.texts, QStringList(2, "当前状态不能操作此功能！"));
  EXPECT_EQ(opened, 0);
  // Sign-out is not guarded by the frozen state, so the request must still go out.
  click(page->signOutButton());
  ASSERT_TRUE(awaitRequests(kLogoutPath));
  EXPECT_EQ(navigator.currentRoute, "/login");
}

TEST_F(BasicInfoTest, AcceptedSignOutRestoresTheWindowAndEndsTheSession) {
  signIn();
  build();
  SharedPrefs::setBool("emailLogin", true);
  windowFrame.maximized = true;
  // Drops entries from signing in and building, so the first one left below comes from the click.
  SeamJournal::clear();
  click(page->signOutButton());
  ASSERT_TRUE(awaitRequests(kLogoutPath));
  EXPECT_FALSE(windowFrame.maximized);
  EXPECT_EQ(navigator.calls, QStringList{"replace:/login"});
  EXPECT_EQ(sessionEnd.calls, (QStringList{"endTradeSession", "endQuoteSession"}));
  EXPECT_FALSE(SharedPrefs::getBool("emailLogin"));
  // The window is back to its normal size before anything else happens.
  const QStringList journal = SeamJournal::entries().filter(QRegularExpression("^(window|navigator):"));
  // Stops here when nothing was recorded, since first() must not be called on an empty list.
  ASSERT_FALSE(journal.isEmpty());
  EXPECT_EQ(journal.first(), "window:showNormal") << journal.join(", ").toStdString();
  // The old token is gone on the server.
  EXPECT_FALSE(core->sessionUser(kToken).has_value());
}

TEST_F(BasicInfoTest, RefusedSignOutChangesNothing) {
  signIn();
  build();
  SharedPrefs::setBool("emailLogin", true);
  core->setSwitch(kLogoutPath, RestSwitch::failure("1001", "退出失败"));
  click(page->signOutButton());
  ASSERT_TRUE(awaitRequests(kLogoutPath));
  EXPECT_EQ(toast.texts, QStringList{"退出失败"});
  // Navigation, session end and the login flag all depend on acceptance, so a refusal leaves each
  // of them as it was.
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_TRUE(sessionEnd.calls.isEmpty());
  EXPECT_TRUE(SharedPrefs::getBool("emailLogin"));
}

}  // namespace

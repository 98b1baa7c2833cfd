// One customer's settings session against the local broker over real HTTP
// and both real sockets: signed in through the sign-in controller, the
// settings opened from the main window's gear, every change made by clicks
// in the dialogs, then signed in again with the new trade password and
// signed out through the server.
#include "login_fixture.h"

#include "pages/main/main_logic.h"
#include "pages/setting/account_safety_page.h"
#include "pages/setting/authorize_trade_page.h"
#include "pages/setting/basic_info_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/modify_email_page.h"
#include "pages/setting/modify_phone_page.h"
#include "pages/setting/modify_pwd_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline_page.h"
#include "widgets/dialog/dialog.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/overlay/overlay_navigator.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kTradeLogin = QStringLiteral("FinanceAppAPI/user/loginByTradeAccount");
const QString kGrant = QStringLiteral("FinanceAppAPI/user/setGrantLogin");
const QString kRevoke = QStringLiteral("FinanceAppAPI/user/cancelGrantLogin");
const QString kSendCode = QStringLiteral("FinanceAppAPI/user/sendMessage");
const QString kLogout = QStringLiteral("FinanceAppAPI/user/loginOut");
const QString kMobileChange = QStringLiteral("FinanceAppAPI/users/modifyMobile");
const QString kNewMail = QStringLiteral("fresh.box@seldra.local");
const QString kNewMobile = QStringLiteral("13812345678");
const QString kNewTradePassword = QStringLiteral("246810");

// Route ids of the stand-in route stack; the settings dialog's owners are
// negative, so these never collide with them.
constexpr int kMainRoute = 7;

// The main window's controller with the real sockets and the gear opening
// the settings over the test's window; of its start step only the loads the
// settings read (the user, the securities account's login).
class MainWindowLogic final : public MainLogic {
 public:
  explicit MainWindowLogic(QWidget* window) : MainLogic(new MainState(), MainSockets::real(), dialogsOver(window)) {}
  void onInit() override {
    initAccountStateValue();
    initUserInfo();
  }

 private:
  static MainDialogs dialogsOver(QWidget* window) {
    MainDialogs dialogs = MainDialogs::real();
    dialogs.openSetting = [window] { SettingDialog::open(window); };
    return dialogs;
  }
};

class SettingFlowTest : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    window.resize(1000, 700);
    window.show();
    // Dialogs are the overlay routes; replacing the page closes the main
    // route's controllers as the window's route stack would.
    routes = std::make_unique<OverlayNavigator>([this](const QString& route) {
      navigator.calls << QStringLiteral("replace:") + route;
      navigator.currentRoute = route;
      if (route != QLatin1String("/main")) ControllerRegistry::closeOwnedBy(kMainRoute);
    });
    previousNavigator = Seams::setNavigator(routes.get());
  }

  void TearDown() override {
    // The settings dialog owns those its tabs opened: the latest go first.
    QList<QPointer<Dialog>> open;
    for (Dialog* dialog : Dialog::openDialogs()) open.prepend(dialog);
    for (const QPointer<Dialog>& dialog : open) delete dialog.data();
    Seams::setNavigator(previousNavigator);
    LoginFixture::TearDown();
  }

  static void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    drainEvents();
  }

  // The main window's controller has read the user; its gear opens the settings.
  SettingDialog* openSettingsFromTheGear() {
    MainLogic* main = nullptr;
    {
      ControllerRegistry::OwnerScope scope(kMainRoute);
      main = ControllerRegistry::put<MainLogic>(new MainWindowLogic(&window));
    }
    EXPECT_TRUE(waitUntil([&] { return main->state()->loginType == 2 && !main->state()->dbUser.isEmpty(); }));
    main->setting();
    drainEvents();
    return dynamic_cast<SettingDialog*>(topDialog());
  }

  Dialog* topDialog() {
    const QList<Dialog*> open = Dialog::openDialogs();
    if (open.isEmpty()) return nullptr;
    open.last()->resize(window.size());
    drainEvents();
    return open.last();
  }
  // The dialog a tap opened; the frozen check before it reads the database.
  template <class Page>
  Page* top() {
    waitUntil([&] { return dynamic_cast<Page*>(topDialog()) != nullptr; });
    return dynamic_cast<Page*>(topDialog());
  }

  template <class Tab>
  static Tab* showTab(SettingDialog* dialog, int index) {
    QWidget* item = dialog->headline()->tabRow()->items().at(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    drainEvents();
    return dynamic_cast<Tab*>(dialog->headline()->currentTab());
  }

  bool toasted(const QString& text) {
    return waitUntil([&] { return toast.texts.contains(text); });
  }
  bool socketsClosedOnTheBroker() {
    return waitUntil([&] {
      return broker().openConnections(SocketKind::Trade).isEmpty() &&
             broker().openConnections(SocketKind::Quote).isEmpty();
    });
  }
  int requestsTo(const QString& path) {
    int n = 0;
    for (const RestCheckOutcome& outcome : core().outcomes())
      if (outcome.path.endsWith(path)) ++n;
    return n;
  }

  // A tap on the authorisation switch and the trade password in its dialog.
  void adjustAuthorisation(AccountSafetyPage* safety, bool grant) {
    click(safety->grantSwitch());
    auto* dialog = top<AuthorizeTradePage>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->passwordField(), tradePassword());
    click(dialog->confirmButton());
    ASSERT_TRUE(toasted(grant ? QStringLiteral("设置授权成功") : QStringLiteral("解除授权成功")));
    ASSERT_TRUE(waitUntil([&] { return safety->grantSwitch()->property("on").toBool() == grant; }));
    EXPECT_EQ(book().grantLogin(), grant);
    const auto sent = request(grant ? kGrant : kRevoke);
    ASSERT_TRUE(sent && sent->passed());
    EXPECT_EQ(sent->params.value("pwd").toString(), DemoAccount::md5Hex(tradePassword()));
    EXPECT_TRUE(waitUntil([&] { return storedUser().grantLoginState == (grant ? 1 : 2); }));
  }

  // A tap on a code button; the code the broker issued for `email`.
  QString codeSentTo(QAbstractButton* button, const QString& email) {
    const int before = requestsTo(kSendCode);
    toast.texts.clear();
    click(button);
    if (!toasted(QStringLiteral("验证码已发送至您的邮箱")) || requestsTo(kSendCode) != before + 1) return QString();
    return mailedCode(email).value_or(QString());
  }

  QWidget window;
  std::unique_ptr<OverlayNavigator> routes;
  INavigator* previousNavigator = nullptr;
};

TEST_F(SettingFlowTest, ChangesEverythingSignsInWithTheNewTradePasswordAndSignsOut) {
  ASSERT_NO_FATAL_FAILURE(signInWithSockets());
  SettingDialog* settings = openSettingsFromTheGear();
  ASSERT_NE(settings, nullptr);

  // Both switches of the account tab.
  auto* safety = showTab<AccountSafetyPage>(settings, 1);
  ASSERT_NE(safety, nullptr);
  ASSERT_TRUE(waitUntil([&] { return safety->logic()->state()->loaded; }));
  drainEvents();
  EXPECT_FALSE(safety->algoSwitch()->property("on").toBool());
  click(safety->algoSwitch());
  ASSERT_TRUE(toasted(QStringLiteral("算法交易已开启！")));
  EXPECT_EQ(book().user(DemoAccount::kUserId)->algorithmState, 1);
  EXPECT_TRUE(waitUntil([&] { return storedUser().algorithmState == 1; }));
  EXPECT_TRUE(waitUntil([&] { return safety->algoSwitch()->property("on").toBool(); }));
  ASSERT_NO_FATAL_FAILURE(adjustAuthorisation(safety, true));
  ASSERT_NO_FATAL_FAILURE(adjustAuthorisation(safety, false));

  // The e-mail, with the code the broker sent to the new address.
  auto* basic = showTab<BasicInfoPage>(settings, 0);
  ASSERT_NE(basic, nullptr);
  click(basic->emailButton());
  auto* email = top<ModifyEmailPage>();
  ASSERT_NE(email, nullptr);
  QTest::keyClicks(email->mailField(), kNewMail);
  const QString mailCode = codeSentTo(email->codeButton(), kNewMail);
  ASSERT_FALSE(mailCode.isEmpty());
  QTest::keyClicks(email->codeField(), mailCode);
  click(email->confirmButton());
  ASSERT_TRUE(toasted(QStringLiteral("邮箱修改成功")));
  EXPECT_EQ(book().mail(), kNewMail);
  // The basic tab reloads on the refresh event; the toast does not wait for it.
  EXPECT_TRUE(waitUntil([&] { return basic->emailBox()->text() == QStringLiteral("f****x@seldra.local"); }))
      << basic->emailBox()->text().toStdString();
  EXPECT_EQ(topDialog(), settings);

  // The phone, with a code sent to the address just set.
  click(basic->phoneButton());
  auto* phone = top<ModifyPhonePage>();
  ASSERT_NE(phone, nullptr);
  const QString phoneCode = codeSentTo(phone->codeButton(), kNewMail);
  ASSERT_FALSE(phoneCode.isEmpty());
  QTest::keyClicks(phone->codeField(), phoneCode);
  QTest::keyClicks(phone->mobileField(), kNewMobile);
  click(phone->confirmButton());
  ASSERT_TRUE(toasted(QStringLiteral("手机号修改成功")));
  const auto mobileChange = request(kMobileChange);
  ASSERT_TRUE(mobileChange && mobileChange->passed());
  EXPECT_EQ(mobileChange->params.value("mobile").toString(), kNewMobile);
  EXPECT_EQ(mobileChange->params.value("mobileType").toString(), QStringLiteral("86"));
  EXPECT_EQ(mobileChange->params.value("code").toString(), phoneCode);
  EXPECT_TRUE(waitUntil([&] { return basic->phoneBox()->text() == QStringLiteral("138****5678"); }));
  EXPECT_TRUE(waitUntil([&] { return storedUser().mobile == kNewMobile; }));

  // The trade password: a local sign-out follows, no server request.
  safety = showTab<AccountSafetyPage>(settings, 1);
  ASSERT_NE(safety, nullptr);
  click(safety->tradePwdButton());
  auto* password = top<ModifyPwdPage>();
  ASSERT_NE(password, nullptr);
  QTest::keyClicks(password->oldField(), tradePassword());
  QTest::keyClicks(password->newField(), kNewTradePassword);
  QTest::keyClicks(password->repeatField(), kNewTradePassword);
  click(password->confirmButton());
  ASSERT_TRUE(toasted(QStringLiteral("交易密码修改成功")));
  ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute == QLatin1String("/login"); }));
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
  EXPECT_TRUE(socketsClosedOnTheBroker());
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::kEmailLogin));
  EXPECT_EQ(requestsTo(kLogout), 0);
  EXPECT_TRUE(book().checkTradePassword(kNewTradePassword));
  EXPECT_FALSE(ControllerRegistry::isRegistered<MainLogic>());

  // Signed in again at the new address; the new trade password is asked
  // because the securities account's login ended with the old one.
  EXPECT_FALSE(book().tradeLoggedIn());
  const int tradeLogins = tradeServer().logins.size();
  ASSERT_NO_FATAL_FAILURE(signInWithSockets(kNewMail, kNewTradePassword));
  EXPECT_GT(tradeServer().logins.size(), tradeLogins);
  EXPECT_EQ(request(kTradeLogin)->params.value("pwd").toString(), DemoAccount::md5Hex(kNewTradePassword));
  const DBUser user = storedUser();
  EXPECT_EQ(user.algorithmState, 1);
  EXPECT_EQ(user.mail, kNewMail);
  EXPECT_EQ(user.mobile, kNewMobile);

  // "退出登录": the server ends the token, the sockets close.
  const QString token = SharedPrefs::getString(PrefKeys::kToken);
  ASSERT_TRUE(core().sessionUser(token).has_value());
  settings = openSettingsFromTheGear();
  ASSERT_NE(settings, nullptr);
  basic = dynamic_cast<BasicInfoPage*>(settings->headline()->currentTab());
  ASSERT_NE(basic, nullptr);
  click(basic->signOutButton());
  ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute == QLatin1String("/login"); }));
  EXPECT_TRUE(request(kLogout)->passed());
  EXPECT_FALSE(core().sessionUser(token).has_value());
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
  EXPECT_TRUE(socketsClosedOnTheBroker());
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::kEmailLogin));

  const QString printed = everythingPrinted();
  for (const QString& secret : {tradePassword(), kNewTradePassword, DemoAccount::md5Hex(tradePassword()),
                                DemoAccount::md5Hex(kNewTradePassword), mailCode, phoneCode, token}) {
    // Bounded, so that a short code is not found inside a time stamp.
    const QRegularExpression alone(QStringLiteral("(?<![0-9A-Za-z])") + QRegularExpression::escape(secret) +
                                   QStringLiteral("(?![0-9A-Za-z])"));
    EXPECT_FALSE(alone.match(printed).hasMatch()) << "printed a credential of " << secret.size() << " characters";
  }
}

}  // namespace

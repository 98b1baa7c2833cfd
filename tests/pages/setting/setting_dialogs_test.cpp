// The authorisation and password-change dialogs, driven by clicks.
#include "pages/setting/authorize_trade_page.h"
#include "pages/setting/modify_login_pwd_page.h"
#include "pages/setting/modify_trade_pwd_page.h"
#include "setting_fixture.h"
#include "utils/common/qd_utils.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/overlay/overlay_navigator.h"

#include <QPushButton>

namespace {

// Types into the authorisation and password forms, confirms, and follows each outcome through the
// broker's requests, the toasts, the callbacks and the fields. Input that fails the client's
// checks sends nothing. A refusal by the broker leaves the dialog and its texts in place, while
// success runs the callback and wipes the fields. Presented pages that a test leaves open are
// deleted by the fixture's TearDown.
const QString kGrantPath = QStringLiteral("FinanceAppAPI/user/setGrantLogin");
const QString kRevokePath = QStringLiteral("FinanceAppAPI/user/cancelGrantLogin");
// This path is the beginning of the trade one below. Requests are matched by how their path ends,
// so a trade password change is not counted as a login one.
const QString kLoginPwdPath = QStringLiteral("FinanceAppAPI/users/modifyPwd");
const QString kTradePwdPath = QStringLiteral("FinanceAppAPI/users/modifyPwdByAccount");
const QString kTradePassword = QString::fromLatin1(DemoAccount::kTradePassword);

class SettingDialogsTest : public SettingFixture {
 protected:
  void SetUp() override {
    SettingFixture::SetUp();
    window.resize(900, 600);
  }

  // Sends key events, as a user's typing would, instead of setting the text directly.
  static void type(InputFilterLineEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClicks(field, text);
  }

  QWidget window;
};

TEST_F(SettingDialogsTest, AuthorisationSendsTheDigestToTheRightPath) {
  struct Case {
    bool granted;
    QString path;
    qint64 stored;
    QString notice;
  };
  // State 1 stands for granted and 2 for not granted. A user without the grant asks for it and
  // ends at 1; one who has it revokes it and ends at 2.
  const Case cases[] = {{false, kGrantPath, 1, "设置授权成功"}, {true, kRevokePath, 2, "解除授权成功"}};
  for (const Case& c : cases) {
    signIn({{"grantLoginState", c.granted ? 1 : 2}});
    toast.texts.clear();
    // The optional tells a callback that has not run from one that delivered false, which is what
    // the revoking round expects.
    std::optional<bool> result;
    auto* page = new AuthorizeTradePage(&window, c.granted, [&](bool state) { result = state; });
    page->present();
    // Success closes the dialog and may delete the field with it; the QPointer then reads null,
    // and the check below accepts either a deleted or an emptied field.
    QPointer<InputFilterLineEdit> field = page->passwordField();
    type(field, kTradePassword);
    click(page->confirmButton());
    ASSERT_TRUE(awaitRequests(c.path));
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, !c.granted);
    const QString pwd = lastTo(c.path)->params.value("pwd").toString();
    // The password leaves the client as its MD5 digest, 32 lower-case hexadecimal digits, not as
    // the typed text.
    EXPECT_EQ(pwd, QDUtils::stringMD5(kTradePassword));
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(pwd).hasMatch());
    EXPECT_EQ(storedUser().grantLoginState, c.stored);
    EXPECT_EQ(toast.texts, QStringList{c.notice});
    EXPECT_TRUE(!field || field->text().isEmpty());
    EXPECT_FALSE(Dialog::openDialogs().contains(page));
  }
}

TEST_F(SettingDialogsTest, AuthorisationRefusalsKeepTheDialog) {
  signIn();
  bool called = false;
  auto* page = new AuthorizeTradePage(&window, false, [&](bool) { called = true; });
  page->present();
  click(page->confirmButton());
  drainEvents();
  EXPECT_EQ(toast.texts, QStringList{"请输入交易密码"});
  EXPECT_EQ(requestsTo(kGrantPath), 0);

  // A wrong password passes the client's check for an empty field, so this time the refusal comes
  // from the broker: one request is sent, the text stays for correction and the callback is not
  // run.
  type(page->passwordField(), "654321");
  click(page->confirmButton());
  ASSERT_TRUE(awaitRequests(kGrantPath));
  EXPECT_EQ(toast.texts.last(), "交易密码错误");
  EXPECT_EQ(page->passwordField()->text(), "654321");
  EXPECT_TRUE(Dialog::openDialogs().contains(page));
  EXPECT_FALSE(called);
}

TEST_F(SettingDialogsTest, FieldsRefuseAnyWhiteSpace) {
  signIn();
  auto* page = new ModifyLoginPwdPage(&window, {});
  page->present();
  // Besides the plain space and the tab, the ideographic, no-break and em spaces must be refused.
  // insert() puts the text at the cursor, after "ab", so an accepted character would show at the
  // end.
  for (const QString& space : {QStringLiteral(" "), QStringLiteral("\u3000"), QStringLiteral("\u00A0"),
                               QStringLiteral("\t"), QStringLiteral("\u2003")}) {
    page->oldField()->setText("ab");
    page->oldField()->insert(space);
    EXPECT_EQ(page->oldField()->text(), "ab") << space.toStdString();
  }
}

TEST_F(SettingDialogsTest, PasswordChecksComeInOrderAndStopTheRequest) {
  signIn();
  struct Case {
    QString old, fresh, repeat, notice;
  };
  // Each row gets one check further than the row before: old password, new one, repetition, then
  // equality. The last pair differs in its final letter alone.
  const Case cases[] = {{"", "", "", "请输入旧密码"},
                        {"a", "", "", "请输入新密码"},
                        {"a", "b", "", "请再次输入新密码"},
                        {"a", "abcdef", "abcdeg", "两次输入的密码不一致"}};
  auto* page = new ModifyLoginPwdPage(&window, {});
  page->present();
  for (const Case& c : cases) {
    toast.texts.clear();
    page->oldField()->setText(c.old);
    page->newField()->setText(c.fresh);
    page->repeatField()->setText(c.repeat);
    click(page->confirmButton());
    EXPECT_EQ(toast.texts, QStringList{c.notice});
  }
  drainEvents();
  EXPECT_EQ(requestsTo(kLoginPwdPath), 0);
}

TEST_F(SettingDialogsTest, PasswordChangesSendTheTextsAsTypedAndSignOutLocally) {
  struct Case {
    bool trade;
    QString path, old, notice;
  };
  const Case cases[] = {{false, kLoginPwdPath, QString::fromLatin1(DemoAccount::kPassword), "登录密码修改成功"},
                        {true, kTradePwdPath, kTradePassword, "交易密码修改成功"}};
  for (const Case& c : cases) {
    signIn();
    toast.texts.clear();
    navigator.calls.clear();
    sessionEnd.calls.clear();
    SharedPrefs::setBool("emailLogin", true);
    int signedOut = 0;
    // The branches create different classes, so one is cast to the common base to give the
    // conditional expression a single type.
    ModifyPwdPage* page = c.trade ? static_cast<ModifyPwdPage*>(new ModifyTradePwdPage(&window, [&] { ++signedOut; }))
                                  : new ModifyLoginPwdPage(&window, [&] { ++signedOut; });
    page->present();
    QList<QPointer<InputFilterLineEdit>> fields{page->oldField(), page->newField(), page->repeatField()};
    type(page->oldField(), c.old);
    type(page->newField(), "x");  // one character passes the client
    type(page->repeatField(), "x");
    click(page->confirmButton());
    ASSERT_TRUE(awaitRequests(c.path));
    // The parameters are copied, because lastTo returns a temporary that is gone after this
    // statement.
    const OrderedJsonMap params = lastTo(c.path)->params;
    // Both password changes send the texts as typed, unlike the authorisation, which sends a
    // digest. The trade one also names the account.
    EXPECT_EQ(params.value("oldPwd").toString(), c.old);
    EXPECT_EQ(params.value("newPwd").toString(), "x");
    EXPECT_EQ(params.value("repeatNewPwd").toString(), "x");
    EXPECT_EQ(params.contains("accountNo"), c.trade);
    EXPECT_EQ(toast.texts, QStringList{c.notice});
    EXPECT_EQ(signedOut, 1);
    for (const auto& field : fields) EXPECT_TRUE(!field || field->text().isEmpty());
    // The new password is what the broker now holds.
    EXPECT_TRUE(c.trade ? book->checkTradePassword("x") : book->checkLoginPassword("x"));
  }
}

TEST_F(SettingDialogsTest, RefusedPasswordChangeKeepsTheTexts) {
  signIn();
  int signedOut = 0;
  auto* page = new ModifyLoginPwdPage(&window, [&] { ++signedOut; });
  page->present();
  // The two new passwords match, so the client lets the request through and it is the broker that
  // refuses the old one. The sign-out callback must not run then.
  type(page->oldField(), "wrongold");
  type(page->newField(), "abc123");
  type(page->repeatField(), "abc123");
  click(page->confirmButton());
  ASSERT_TRUE(awaitRequests(kLoginPwdPath));
  EXPECT_EQ(toast.texts, QStringList{"原密码错误"});
  EXPECT_EQ(page->oldField()->text(), "wrongold");
  EXPECT_TRUE(Dialog::openDialogs().contains(page));
  EXPECT_EQ(signedOut, 0);
}

TEST_F(SettingDialogsTest, EveryWayOfClosingWipesTheFields) {
  signIn();
  using Close = std::function<void(FormDialog*)>;
  // The title bar's button, the navigator and close() are separate ways in, and each has to end in
  // the same wiping of the fields.
  const Close closers[] = {
      [](FormDialog* d) { click(d->titleBar()->closeButton()); },
      [](FormDialog*) { OverlayNavigator().popOverlayRoutes(1); },  // what F6 and session ends do
      [](FormDialog* d) { d->close(); },
  };
  for (const Close& closeIt : closers) {
    auto* page = new ModifyTradePwdPage(&window, {});
    page->present();
    QList<QPointer<InputFilterLineEdit>> fields{page->oldField(), page->newField(), page->repeatField()};
    for (const auto& field : fields) type(field, "secret1");
    closeIt(page);
    drainEvents();
    for (const auto& field : fields) EXPECT_TRUE(!field || field->text().isEmpty());
    auto* again = new ModifyTradePwdPage(&window, {});
    EXPECT_TRUE(again->oldField()->text().isEmpty());
    // This page was not presented, so it is not left to the fixture, which deletes the dialogs
    // listed as open.
    delete again;
  }
}

TEST_F(SettingDialogsTest, BackdropTapsDoNotCloseTheFormDialogs) {
  signIn();
  auto* page = new AuthorizeTradePage(&window, false, {});
  page->present();
  // The page is given a size larger than its panel so that (5, 5) falls on the backdrop. The
  // settings dialog closes on such a tap; a form must stay, so a stray click does not lose what
  // was typed.
  page->resize(900, 600);
  QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(Dialog::openDialogs().contains(page));
}

}  // namespace

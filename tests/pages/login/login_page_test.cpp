/*
 * Works the sign-in page and its two reset dialogs with key presses and clicks, then reads the
 * widgets, the state behind them and the recording fakes. SetUp() shows a LoginPage in an active
 * window of the logic's own size. The page shows one pane at a time, chosen by the state, so after
 * changing the mode or the page index a test drains the events and asks for the pane again instead
 * of keeping an earlier pointer. The reset dialogs are opened over the same window and read the
 * locale, theme and stored address set beforehand.
 */
#include "common/theme_colors.h"
#include "common/theme_utils.h"
#include "gallery/text_look_check.h"
#include "login_test_env.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include "pages/login/forget_login_pwd_logic.h"
#include "pages/login/forget_login_pwd_page.h"
#include "pages/login/forget_trade_pwd_page.h"
#include "pages/login/login_button.h"
#include "pages/login/login_email_captcha.h"
#include "pages/login/login_email_captcha2.h"
#include "pages/login/login_page.h"
#include "pages/login/qd_account_login_page.h"
#include "pages/login/qd_email_login_page.h"
#include "pages/login/qd_email_quick_login_page.h"
#include "pages/login/qd_login_text_field.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class LoginPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(LoginLogic::kWindowWidth, LoginLogic::kWindowHeight);
    page = new LoginPage(&window);
    page->resize(window.size());
    window.show();
    // Qt gives the keyboard focus only to widgets of the active window; without this the
    // hasFocus() and focus-loss checks could not hold.
    QApplication::setActiveWindow(&window);
    drainEvents();
  }
  // The cast gives null when another kind of pane is showing, so asserting the pointer also checks
  // which pane the page chose.
  QDEmailLoginPage* emailPane() { return dynamic_cast<QDEmailLoginPage*>(page->pane()); }
  QDAccountLoginPage* accountPane() { return dynamic_cast<QDAccountLoginPage*>(page->pane()); }
  LoginState& s() { return *page->state(); }
  // The quick-login pane greeting the masked address of the last e-mail sign-in.
  QDEmailQuickLoginPage* quickPane() {
    s().quickLoginEmail = QStringLiteral("d****o@seldra.local");
    s().pageIndex = LoginState::kQuickPane;
    // Called after both assignments and before the drain, so that the pane fetched below reflects
    // the address as well as the index.
    page->logic()->changeImageCaptcha();
    drainEvents();
    return dynamic_cast<QDEmailQuickLoginPage*>(page->pane());
  }

  LoginTestEnv env;
  // Declared after env and so destroyed before it: the page goes while the registry, the database
  // and the fakes are still there.
  QWidget window;
  LoginPage* page = nullptr;
};

TEST_F(LoginPageTest, TheCodeModePaneEnablesItsButtonOnlyWhenEveryInputHoldsText) {
  QDEmailLoginPage* pane = emailPane();
  ASSERT_TRUE(pane);
  // The fixture never calls the frame itself, so this size was applied by the page's own start.
  EXPECT_EQ(env.frame.size, QSize(620, 421));
  EXPECT_EQ(pane->title()->text(), QStringLiteral("验证码登录"));
  EXPECT_EQ(pane->emailField()->edit()->placeholderText(), QStringLiteral("请输入电子邮箱"));
  EXPECT_FALSE(pane->rememberBox()) << "code mode leaves a gap instead";
  EXPECT_FALSE(pane->loginButton()->isEnabled());

  QTest::keyClicks(pane->emailField()->edit(), QStringLiteral("a@b.com"));
  QTest::keyClicks(pane->secretField()->edit(), QStringLiteral("123456"));
  EXPECT_FALSE(pane->loginButton()->isEnabled());
  // The third and last input. The text must be the code now in the state only for signing in; the
  // button asks just for text.
  QTest::keyClicks(pane->captchaField()->edit(), s().imageCaptcha);
  EXPECT_TRUE(pane->loginButton()->isEnabled());
  // Typing went through the line edit, so this shows that the edit passes its text on to the
  // state's controller.
  EXPECT_EQ(s().emailController.text(), QStringLiteral("a@b.com"));
}

// Counting down, the code link takes no tap and is drawn dim: a disabled
// control, not a faint link (its grey reads 2.85:1 on the white ground).
TEST_F(LoginPageTest, TheCodeLinkIsADisabledControlWhileItCountsDown) {
  QDEmailLoginPage* pane = emailPane();
  ASSERT_TRUE(pane);
  // Started directly, which brings up the counting link without asking for a code.
  pane->codeLink()->countdown()->start();
  drainEvents();
  EXPECT_EQ(pane->codeLink()->text(), QStringLiteral("60s"));
  EXPECT_FALSE(pane->codeLink()->isEnabled());
  // Looks over the whole window, so a finding on another widget of the page fails the test too.
  const QList<LayoutCheck::Finding> findings = TextLookCheck::inspect(&window);
  EXPECT_TRUE(findings.isEmpty()) << findings.value(0).text.toStdString();
}

TEST_F(LoginPageTest, WhiteSpaceCannotBeTypedOrPasted) {
  QDEmailLoginPage* pane = emailPane();
  InputFilterLineEdit* edit = pane->emailField()->edit();
  QTest::keyClicks(edit, QStringLiteral("ab"));
  // U+3000 is the full-width space of Chinese text. "x y" is refused as a whole: the field stays
  // "ab" and does not become "abxy".
  for (const QString& bad : {QStringLiteral(" "), QStringLiteral("\u3000"), QStringLiteral("x y")}) {
    // insert() brings the text in at the cursor in one piece, as a paste does, and not key by key.
    edit->insert(bad);
    EXPECT_EQ(edit->text(), QStringLiteral("ab")) << bad.toStdString();
  }
  EXPECT_EQ(s().emailController.text(), QStringLiteral("ab"));
}

TEST_F(LoginPageTest, EnterInTheCaptchaInputSignsInAndTabMovesToTheCode) {
  QDEmailLoginPage* pane = emailPane();
  // The field needs the focus first, because the error line appears only when the Tab below takes
  // it away.
  pane->emailField()->edit()->setFocus();
  QTest::keyClicks(pane->emailField()->edit(), QStringLiteral("bad-address"));
  QTest::keyClick(pane->emailField()->edit(), Qt::Key_Tab);
  EXPECT_TRUE(pane->secretField()->edit()->hasFocus());
  EXPECT_EQ(pane->emailField()->lineColor(), QDLoginTextField::kLineError) << "left malformed in code mode";
  QTest::keyClicks(pane->secretField()->edit(), QStringLiteral("123456"));
  // The matching picture code completes the pane, so that Return gets past the check for blanks
  // and only the address is left to refuse.
  QTest::keyClicks(pane->captchaField()->edit(), s().imageCaptcha);
  QTest::keyClick(pane->captchaField()->edit(), Qt::Key_Return);
  // The refusal is the proof that Return started the sign-in: the address check answers with a
  // toast before a request is made.
  EXPECT_EQ(env.toast.texts, QStringList{QStringLiteral("请输入正确的邮箱格式")});
}

TEST_F(LoginPageTest, TheClearIconShowsOnlyWhileFocusedAndEmptiesTheField) {
  QDLoginTextField* email = emailPane()->emailField();
  QTest::keyClicks(email->edit(), QStringLiteral("a@b.com"));
  email->edit()->setFocus();
  drainEvents();
  // Asserted before the click, which would mean something else on another kind of icon.
  ASSERT_EQ(email->iconKind(), QStringLiteral("clear"));
  email->icon()->click();
  EXPECT_TRUE(s().emailController.text().isEmpty());
  emailPane()->secretField()->edit()->setFocus();
  drainEvents();
  EXPECT_EQ(email->iconKind(), QString());
}

TEST_F(LoginPageTest, SwitchingTheModeRebuildsThePane) {
  page->logic()->changeLoginType();
  drainEvents();
  // Fetched only after the drain, since the switch replaces the pane built for code mode.
  QDEmailLoginPage* pane = emailPane();
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->title()->text(), QStringLiteral("密码登录"));
  EXPECT_EQ(pane->emailField()->edit()->placeholderText(), QStringLiteral("请输入账号或电子邮箱"));
  ASSERT_TRUE(pane->rememberBox());
  EXPECT_EQ(pane->secretField()->edit()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(pane->secretField()->iconKind(), QStringLiteral("hidden"));
  // The preference store is new for each test and the box starts unticked, so one click must leave
  // true in the store, with no sign-in needed to save it.
  pane->rememberBox()->click();
  EXPECT_TRUE(SharedPrefs::getBool(QLatin1String(PrefKeys::kRememberAccount)));
}

TEST_F(LoginPageTest, PaneTwoShowsTheAccountReadOnlyWithTheBoxUnticked) {
  s().accountController.setText(QStringLiteral("80001234"));
  s().pageIndex = LoginState::kAccountPane;
  // Comes after the account and the index are set; the drain that follows lets the page show pane
  // two with both.
  page->logic()->changeAccountImageCaptcha();
  drainEvents();
  QDAccountLoginPage* pane = accountPane();
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->accountField()->edit()->text(), QStringLiteral("80001234"));
  EXPECT_TRUE(pane->accountField()->edit()->isReadOnly());
  EXPECT_FALSE(pane->isAuthorized());
  pane->authorizeBox()->click();
  EXPECT_TRUE(pane->isAuthorized());
  QTest::keyClicks(pane->passwordField()->edit(), QStringLiteral("123456"));
  QTest::keyClicks(pane->captchaField()->edit(), QStringLiteral("zzzz"));
  // All three inputs hold text by now, so Return gets past the check for blanks and is stopped by
  // the wrong picture code.
  QTest::keyClick(pane->passwordField()->edit(), Qt::Key_Return);
  EXPECT_EQ(env.toast.texts, QStringList{QStringLiteral("图形验证码错误")});
}

TEST_F(LoginPageTest, PaneThreeGreetsTheMaskedEmailInEnglishToo) {
  // The page was already built with Chinese texts; quickPane() comes after the change, so the
  // greeting it returns is in English.
  Texts::setLocale(QStringLiteral("en_US"));
  auto* pane = quickPane();
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->greeting()->text(), QStringLiteral("Dear customer d****o@seldra.local, welcome!"));
  EXPECT_TRUE(pane->loginButton()->isEnabled());
}

// The greeting wraps where it is too long for its width, and its label is as
// high as its lines in both languages.
TEST_F(LoginPageTest, TheQuickLoginGreetingShowsAllItsLines) {
  for (const char* locale : {"zh_CN", "en_US"}) {
    Texts::setLocale(QString::fromLatin1(locale));
    auto* pane = quickPane();
    ASSERT_TRUE(pane);
    QLabel* greeting = pane->greeting();
    // Measures the text wrapped at the label's present width. The 1000 only leaves room downwards
    // and does not limit the result.
    const QRect lines = greeting->fontMetrics().boundingRect(QRect(0, 0, greeting->contentsRect().width(), 1000),
                                                             Qt::TextWordWrap, greeting->text());
    EXPECT_GE(greeting->contentsRect().height(), lines.height()) << locale;
    // Makes sure the greeting really takes two lines, or the height check above would prove
    // little. With a line spacing of 20 the text must measure at least 39, which a single line
    // does not reach.
    EXPECT_GE(lines.height(), 2 * greeting->fontMetrics().lineSpacing() - 1) << locale << " wraps";
  }
}

TEST_F(LoginPageTest, TheResetDialogChecksInOrderAndStartsAfreshWhenReopened) {
  LoginTestEnv::setPref(PrefKeys::kLoginEmail, QStringLiteral("demo@seldra.local"));
  ForgetLoginPwdPage* dialog = ForgetLoginPwdPage::presentOver(&window);
  EXPECT_EQ(dialog->emailRow()->field()->text(), QStringLiteral("demo@seldra.local"));
  // One row of the dialog: the toast expected while it is still empty, and the text that then
  // fills it.
  struct Step {
    MyAlertFieldPage* row;
    QString text;
    QString toast;
  };
  const QList<Step> steps{
      {dialog->codeRow(), QStringLiteral("123456"), QStringLiteral("请输入验证码")},
      {dialog->passwordRow(), QStringLiteral("abc123"), QStringLiteral("请输入新密码")},
      {dialog->confirmRow(), QStringLiteral("abc124"), QStringLiteral("请再次输入新密码")},
  };
  for (const Step& step : steps) {
    env.toast.texts.clear();
    // Submits before the row is filled. The rows of earlier steps hold text by then, so the toast
    // names the first empty row and the loop pins down the order of the checks.
    dialog->submitButton()->click();
    EXPECT_EQ(env.toast.texts, QStringList{step.toast});
    QTest::keyClicks(step.row->field(), step.text);
  }
  env.toast.texts.clear();
  // Every row is filled now, but "abc123" and "abc124" differ in the last character, so only the
  // comparison of the two passwords can refuse.
  dialog->submitButton()->click();
  EXPECT_EQ(env.toast.texts, QStringList{QStringLiteral("两次输入的密码不一致")});
  EXPECT_TRUE(env.loading.calls.isEmpty()) << "nothing was sent";
  EXPECT_EQ(dialog->passwordRow()->field()->echoMode(), QLineEdit::Password);

  // A QPointer turns null when its object is destroyed, so the wait below shows that closing
  // deletes the dialog. The plain pointer must not be used after that.
  QPointer<ForgetLoginPwdPage> closed = dialog;
  dialog->titleBar()->closeButton()->click();
  ASSERT_TRUE(waitUntil([&] { return closed.isNull(); }));
  ForgetLoginPwdPage* again = ForgetLoginPwdPage::presentOver(&window);
  // The address comes back because it is read from the preferences; the typed code and password
  // went with the old dialog.
  EXPECT_EQ(again->emailRow()->field()->text(), QStringLiteral("demo@seldra.local"));
  EXPECT_TRUE(again->codeRow()->field()->text().isEmpty());
  EXPECT_TRUE(again->passwordRow()->field()->text().isEmpty());
  again->close();
}

// Outside Chinese the reset dialogs' titles ("Confirm password") and button
// ("Confirm change") are longer: each shows whole, and every row still ends
// inside its dialog, in both languages; the code button ends with the fields
// (it stuck to the dialog's edge).
TEST_F(LoginPageTest, TheResetDialogsShowTheirTitlesAndButtonWholeInBothLanguages) {
  // Shared by both dialogs. The rows must not be empty, as the last one gives the right edge that
  // the code button is compared with; the locale only labels a failure.
  const auto checkWhole = [](const char* locale, QDialog* dialog, const QList<MyAlertFieldPage*>& rows,
                             QWidget* codeButton, QPushButton* submit) {
    drainEvents();
    for (MyAlertFieldPage* row : rows) {
      const QLabel* title = row->titleLabel();
      // Compares the title's width on one line with the room inside its label: a title of 90
      // pixels in a label of 80 would be cut and fails.
      EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width())
          << locale << " " << title->text().toStdString();
      // Maps the field's right edge into the dialog's coordinates, since a field's own x counts
      // from its row. A field starting at 100 and 200 wide ends at 300, which the dialog must
      // reach.
      EXPECT_LE(row->field()->mapTo(dialog, QPoint(row->field()->width(), 0)).x(), dialog->width())
          << locale << " " << title->text().toStdString();
    }
    // The code button sits beside the code field and ends where the other fields end.
    const QLineEdit* last = rows.last()->field();
    EXPECT_EQ(codeButton->mapTo(dialog, QPoint(codeButton->width(), 0)).x(),
              last->mapTo(dialog, QPoint(last->width(), 0)).x())
        << locale;
    // The size hint is the width the button wants for its text, so a narrower button would cut it.
    EXPECT_LE(submit->sizeHint().width(), submit->width()) << locale << " " << submit->text().toStdString();
  };
  for (const char* locale : {"zh_CN", "en_US"}) {
    // Set before the dialogs are opened, so that both are built with the texts of this language.
    Texts::setLocale(QString::fromLatin1(locale));
    ForgetLoginPwdPage* login = ForgetLoginPwdPage::presentOver(&window);
    checkWhole(locale, login, {login->emailRow(), login->codeRow(), login->passwordRow(), login->confirmRow()},
               login->codeButton(), login->submitButton());
    login->close();
    ForgetTradePwdPage* trade = ForgetTradePwdPage::presentOver(&window);
    checkWhole(locale, trade,
               {trade->emailRow(), trade->codeRow(), trade->accountRow(), trade->passwordRow(), trade->confirmRow()},
               trade->codeButton(), trade->submitButton());
    trade->close();
  }
}

// The reset dialogs are dialogs of the theme: their titles and typed texts
// read on the dialog's ground in both themes (the sign-in window's dark grey
// stood at 1.3:1 on the dark dialog).
TEST_F(LoginPageTest, TheResetDialogsTakeTheDialogThemesColours) {
  // Remembered so that the theme can be put back at the end; 2 is taken when nothing is stored.
  const qint64 stored = SharedPrefs::getInt(PrefKeys::kTopicColor, 2);
  for (const int topic : {2, 1}) {
    SharedPrefs::setInt(PrefKeys::kTopicColor, topic);
    ThemeUtils::changeTheme();
    // Read after changeTheme(), so the texts are measured against the ground of the theme being
    // tested and not the one before.
    const QColor ground = ThemeColors::current().background;
    ForgetLoginPwdPage* login = ForgetLoginPwdPage::presentOver(&window);
    ForgetTradePwdPage* trade = ForgetTradePwdPage::presentOver(&window);
    for (MyAlertFieldPage* row : {login->emailRow(), login->confirmRow(), trade->emailRow(), trade->accountRow()}) {
      // The list's type is spelled out because the label and the field are of different classes,
      // and a bare braced list could not settle on one element type.
      for (const QWidget* text : std::initializer_list<const QWidget*>{row->titleLabel(), row->field()})
        EXPECT_GE(TextLookCheck::contrast(text->palette().color(text->foregroundRole()), ground),
                  TextLookCheck::kLeastContrast)
            << "theme " << topic << " " << row->titleLabel()->text().toStdString();
    }
    trade->close();
    login->close();
  }
  // The checks above are EXPECTs, which do not leave the test, so a failure still gets here. The
  // current theme is reached through static calls and not through the fixture, so it is put back
  // for the tests that follow.
  SharedPrefs::setInt(PrefKeys::kTopicColor, stored);
  ThemeUtils::changeTheme();
}

}  // namespace

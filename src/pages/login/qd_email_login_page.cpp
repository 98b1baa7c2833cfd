/*
 * Builds the sign-in pane for one of two modes, e-mail with a code or account with a password,
 * chosen from the login state when the page is constructed. What the user types lives in the
 * controllers held by that state, so the fields here are views bound to them. Taps, Enter and
 * focus changes are forwarded to the logic, and refresh() carries the e-mail error, picture code,
 * button enablement and remember tick back from the state to the widgets. Hints, title and secret
 * field belong to the mode, so another mode needs a new page.
 */
#include "pages/login/qd_email_login_page.h"

#include "pages/login/forget_login_pwd_page.h"
#include "pages/login/login_button.h"
#include "pages/login/login_email_captcha.h"
#include "pages/login/login_logic.h"
#include "pages/login/login_pane_style.h"
#include "pages/login/qd_login_text_field.h"
#include "utils/translation/texts.h"
#include "widgets/check_code/check_code_box.h"
#include "widgets/controls/qd_click_image_top_title_btn.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QDEmailLoginPage::QDEmailLoginPage(LoginLogic* logic, QWidget* parent) : QWidget(parent), logic_(logic) {
  // The logic must not be null here: its state is read at once, while refresh() accepts a logic
  // that has gone.
  LoginState& s = *logic->state();
  const bool byCode = s.loginType == LoginState::kLoginByCode;
  auto submit = QDLogic::forward(logic_.data(), [](LoginLogic* logic) { logic->emailLogin(); });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kRowGap);
  column->addStretch(1);
  title_ = LoginPaneStyle::title(Texts::tr(byCode ? QStringLiteral("验证码登录") : QStringLiteral("密码登录")), this);
  column->addWidget(title_, 0, Qt::AlignHCenter);
  column->addSpacing(kTitleGap);

  QDLoginTextFieldOptions email;
  email.hint = Texts::tr(byCode ? QStringLiteral("请输入电子邮箱") : QStringLiteral("请输入账号或电子邮箱"));
  email.showClear = true;
  email.isError = s.emailFormatError;
  email.onFocusChanged =
      QDLogic::forward(logic_.data(), [](LoginLogic* logic, bool focused) { logic->emailFocusChanged(focused); });
  email_ = new QDLoginTextField(&s.emailController, email, this);
  column->addWidget(email_, 0, Qt::AlignHCenter);

  QDLoginTextFieldOptions secret;
  secret.onSubmit = submit;
  // One slot serves both modes: it is bound to the password text, or to the e-mail code text when
  // signing in by code.
  FieldText* secretController = &s.passwordController;
  if (byCode) {
    secret.hint = Texts::tr(QStringLiteral("请输入验证码"));
    secretController = &s.emailCaptchaController;
    // Both callbacks read the e-mail when they run, so the code request carries what is typed
    // then, not what stood there at construction. The link is made without a parent and gets one
    // when the secret field adds it to its row.
    codeLink_ =
        new LoginEmailCaptcha([controller = &s.emailController] { return controller->text(); },
                              QDLogic::forward(logic_.data(), [controller = &s.emailController](LoginLogic* logic) {
                                logic->getEmailCaptcha(controller->text());
                              }));
    secret.trailing = codeLink_;
  } else {
    secret.hint = Texts::tr(QStringLiteral("请输入登录密码"));
    secret.isPassword = true;
    // Copied into the field's options when the page is built; refresh() does not touch the echo
    // mode.
    secret.obscure = s.passwordObscure;
    secret.onEyeTap = QDLogic::forward(logic_.data(), [](LoginLogic* logic) { logic->passwordSee(); });
  }
  secret_ = new QDLoginTextField(secretController, secret, this);
  column->addWidget(secret_, 0, Qt::AlignHCenter);
  // Comes after both fields are built under this page, since Qt links the tab order of widgets in
  // the same window.
  QWidget::setTabOrder(email_->edit(), secret_->edit());

  captchaBox_ =
      new CheckCodeBox(QDLogic::forward(logic_.data(), [](LoginLogic* logic) { logic->changeImageCaptcha(); }));
  QDLoginTextFieldOptions captcha;
  captcha.hint = Texts::tr(QStringLiteral("请输入验证码"));
  captcha.onSubmit = submit;
  captcha.trailing = captchaBox_;
  captcha_ = new QDLoginTextField(&s.imageCaptchaController, captcha, this);
  column->addWidget(captcha_, 0, Qt::AlignHCenter);

  // The row is added in both modes at the same fixed size, so the login button keeps its place.
  // When signing in by code it stays empty and remember_ stays null, which refresh() has to check.
  auto* rememberRow = new QWidget(this);
  rememberRow->setFixedSize(QDLoginTextField::kWidth, kRememberHeight);
  if (!byCode) {
    auto* rowLayout = new QHBoxLayout(rememberRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    remember_ = new QCheckBox(Texts::tr(QStringLiteral("记住账号")), rememberRow);
    remember_->setStyleSheet(LoginPaneStyle::textStyle(kRememberText, 12));
    remember_->setFocusPolicy(Qt::NoFocus);
    rowLayout->addWidget(remember_);
    rowLayout->addStretch(1);
    connect(remember_, &QCheckBox::toggled, this,
            QDLogic::forward(logic_.data(), [](LoginLogic* logic, bool on) { logic->rememberAccount(on); }));
  }
  column->addWidget(rememberRow, 0, Qt::AlignHCenter);

  login_ = new LoginButton(Texts::tr(QStringLiteral("登录")), submit, LoginButton::Look::Filled, this);
  column->addWidget(login_, 0, Qt::AlignHCenter);
  column->addSpacing(kBottomGap);
  bottom_ = buildBottomRow();
  column->addWidget(bottom_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  // Goes last because it uses the e-mail field, the picture box and the login button, which must
  // all exist by then.
  refresh();
}

QWidget* QDEmailLoginPage::buildBottomRow() {
  LoginState& s = *logic_->state();
  auto* row = new QWidget(this);
  row->setFixedWidth(Texts::localeName() == QLatin1String("zh_CN") ? kBottomWidthChinese : kBottomWidthOther);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // Three 73-wide buttons fill the 220-wide Chinese row: no room for gaps.
  layout->setSpacing(0);
  // The button data is copied from the state as the row is built. The third action stays within
  // the page and asks for window() at the tap, so it opens over the window that holds the pane at
  // that moment.
  const QList<std::pair<BtnInfo, std::function<void()>>> buttons{
      {s.openAccountBtn, QDLogic::forward(logic_.data(), [](LoginLogic* logic) { logic->openAccount(); })},
      {s.changeLoginBtn, QDLogic::forward(logic_.data(), [](LoginLogic* logic) { logic->changeLoginType(); })},
      {s.forgetPasswordBtn, [this] { ForgetLoginPwdPage::presentOver(window()); }},
  };
  for (const auto& [info, tap] : buttons) {
    QDClickImageTopTitleOptions options;
    options.image = info.image;
    options.title = info.title;
    options.onTap = tap;
    auto* button = new QDClickImageTopTitleBtn(options, row);
    button->setObjectName(info.id);
    button->setToolTip(info.title);
    layout->addWidget(button);
  }
  return row;
}

void QDEmailLoginPage::refresh() {
  // logic_ is a QPointer, so it turns null once the logic is destroyed and the widgets then keep
  // their last look.
  if (!logic_) return;
  const LoginState& s = *logic_->state();
  email_->setError(s.emailFormatError);
  // The picture is handed over only when its text differs from the one last shown, so a refresh
  // for another reason does not set it again. shownCaptcha_ starts empty, so the first non-empty
  // code gets through.
  if (shownCaptcha_ != s.imageCaptcha) {
    shownCaptcha_ = s.imageCaptcha;
    captchaBox_->setCode(s.imageCaptcha);
  }
  login_->setEnabled(s.loginEnable);
  if (remember_ && remember_->isChecked() != s.rememberAccount) {
    // Without the blocker, setChecked() would emit toggled and send the state's own value back to
    // rememberAccount() as if the user had clicked.
    const QSignalBlocker quiet(remember_);
    remember_->setChecked(s.rememberAccount);
  }
}

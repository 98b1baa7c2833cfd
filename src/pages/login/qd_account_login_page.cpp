/*
 * Builds the trade-account pane and mirrors the controller's state in it. The fields work directly
 * on the state's text controllers, while button, tick and picture code are brought up to date by
 * refresh(), which the window calls on updates and the pane calls itself. Actions go back to the
 * controller through forwarded callbacks. The authorisation choice lives in the pane and reaches
 * the controller as an argument of the login.
 */
#include "pages/login/qd_account_login_page.h"

#include "common/fixed_colors.h"
#include "pages/login/forget_trade_pwd_page.h"
#include "pages/login/login_button.h"
#include "pages/login/login_logic.h"
#include "pages/login/login_pane_style.h"
#include "pages/login/qd_login_text_field.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/check_code/check_code_box.h"
#include "widgets/style/button_styles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

QDAccountLoginPage::QDAccountLoginPage(LoginLogic* logic, QWidget* parent) : QWidget(parent), logic_(logic) {
  LoginState& s = *logic->state();
  // One callback serves Enter in the password field, Enter in the code field and the login button.
  // It reads isAuthorized_ when it runs, so the tick counts as it stands at that moment.
  auto submit = QDLogic::forward(logic_.data(), [this](LoginLogic* logic) { logic->accountLogin(isAuthorized_); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kRowGap);
  column->addStretch(1);
  title_ = LoginPaneStyle::title(Texts::tr(QStringLiteral("交易账户登录")), this);
  column->addWidget(title_, 0, Qt::AlignHCenter);
  column->addSpacing(kTitleGap);

  QDLoginTextFieldOptions account;
  account.hint = Texts::tr(QStringLiteral("请输入交易账户"));
  // The user can't edit the account number here; the field shows what accountController holds.
  account.enabled = false;
  account_ = new QDLoginTextField(&s.accountController, account, this);
  column->addWidget(account_, 0, Qt::AlignHCenter);

  QDLoginTextFieldOptions password;
  password.hint = Texts::tr(QStringLiteral("请输入交易密码"));
  password.isPassword = true;
  // Read once, at construction. Tapping the eye changes the state, the window sees a different
  // shape key, and a new pane is built with the new value.
  password.obscure = s.accountPasswordObscure;
  password.onSubmit = submit;
  password.onEyeTap = QDLogic::forward(logic_.data(), [](LoginLogic* logic) { logic->accountPasswordSee(); });
  password_ = new QDLoginTextField(&s.accountPwdController, password, this);
  column->addWidget(password_, 0, Qt::AlignHCenter);

  captchaBox_ =
      new CheckCodeBox(QDLogic::forward(logic_.data(), [](LoginLogic* logic) { logic->changeAccountImageCaptcha(); }));
  QDLoginTextFieldOptions captcha;
  captcha.hint = Texts::tr(QStringLiteral("请输入验证码"));
  captcha.onSubmit = submit;
  captcha.trailing = captchaBox_;
  captcha_ = new QDLoginTextField(&s.accountCaptchaController, captcha, this);
  column->addWidget(captcha_, 0, Qt::AlignHCenter);

  column->addWidget(buildAuthorizeRow(), 0, Qt::AlignHCenter);
  login_ = new LoginButton(Texts::tr(QStringLiteral("登录")), submit, LoginButton::Look::Filled, this);
  column->addWidget(login_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  // Gives the new pane its first picture code, button state and tick icon without waiting for an
  // update. It has to follow buildAuthorizeRow() and the button's creation, since it uses box_ and
  // login_ unchecked.
  refresh();
}

QWidget* QDAccountLoginPage::buildAuthorizeRow() {
  auto* row = new QWidget(this);
  // The width depends on the locale because the translated label and link need different room.
  row->setFixedSize(Texts::localeName() == QLatin1String("zh_CN") ? kRowWidthChinese : kRowWidthOther, kRowHeight);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  box_ = new QToolButton(row);
  box_->setFixedSize(kBoxSize, kBoxSize);
  box_->setIconSize(QSize(kBoxSize, kBoxSize));
  box_->setAutoRaise(true);
  box_->setCheckable(true);
  box_->setFocusPolicy(Qt::NoFocus);
  box_->setCursor(Qt::PointingHandCursor);
  box_->setStyleSheet(ButtonStyles::checkBox({.border = QColor::fromRgba(FixedColors::kSignInHint),
                                              .ground = QColor::fromRgba(LoginPaneStyle::kGround),
                                              .checkedGround = QColor::fromRgba(FixedColors::kBrand)}));
  // The member is the authority and the button's own check state follows it in refresh().
  // Listening to clicked rather than toggled matters, as setChecked() emits toggled but not
  // clicked, so refresh() can't flip the choice back.
  connect(box_, &QToolButton::clicked, this, [this] {
    isAuthorized_ = !isAuthorized_;
    refresh();
  });
  layout->addWidget(box_);
  auto* label = new QLabel(Texts::tr(QStringLiteral("授权自动登录交易账户")), row);
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(LoginPaneStyle::textStyle(LoginPaneStyle::kText, kRowFontSize));
  // The English text takes two lines of the row's height.
  label->setWordWrap(true);
  layout->addWidget(label);
  layout->addStretch(1);
  forget_ = new QLabel(Texts::tr(QStringLiteral("忘记密码?")), row);
  forget_->setTextFormat(Qt::PlainText);
  forget_->setStyleSheet(LoginPaneStyle::linkStyle(kRowFontSize));
  forget_->setCursor(Qt::PointingHandCursor);
  // QLabel has no clicked signal, so the link's mouse events are caught in eventFilter().
  forget_->installEventFilter(this);
  layout->addWidget(forget_);
  return row;
}

// Reacts to the left button's release on the link and consumes that event; everything else goes to
// the base class. The dialog is presented over the whole window rather than over this pane.
bool QDAccountLoginPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == forget_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    ForgetTradePwdPage::presentOver(window());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void QDAccountLoginPage::refresh() {
  // The guarded pointer becomes null when the controller is destroyed, and its state goes with it.
  if (!logic_) return;
  const LoginState& s = *logic_->state();
  // The box gets a code just when it differs from the one shown, so updates caused by other fields
  // leave the picture alone. Both start empty, so an empty code is not passed on.
  if (shownCaptcha_ != s.accountImageCaptcha) {
    shownCaptcha_ = s.accountImageCaptcha;
    captchaBox_->setCode(s.accountImageCaptcha);
  }
  login_->setEnabled(s.accountLoginEnable);
  box_->setChecked(isAuthorized_);
  // The icon is chosen from the same flag as the check state, so the two can't disagree.
  box_->setIcon(QIcon(FileUtil::assetPath(QString::fromLatin1(isAuthorized_ ? kTicked : kUnticked))));
}

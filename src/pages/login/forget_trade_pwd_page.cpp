/*
 * Builds the trade-password reset dialog, with two display rows for stored values and three rows
 * for typed ones. The typed rows write into the controller, while the display rows are filled by
 * showStored() when the controller reports its database reads. A successful reset closes the
 * dialog.
 */
#include "pages/login/forget_trade_pwd_page.h"

#include "pages/login/forget_trade_pwd_logic.h"
#include "pages/login/login_button.h"
#include "pages/login/login_email_captcha2.h"
#include "pages/login/password_reset_form.h"
#include "utils/translation/texts.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QVBoxLayout>

using PasswordResetForm::Kind;

ForgetTradePwdPage::ForgetTradePwdPage(QWidget* window)
    : FormDialog(window, Texts::tr(QStringLiteral("修改交易密码")), PasswordResetForm::dialogWidth(kWidth), kHeight),
      logic_(new ForgetTradePwdLogic(this)) {
  panelLayout()->addSpacing(kRowGap);

  // Starts empty, as does the account row: the controller has read nothing yet.
  email_ = PasswordResetForm::display(Texts::tr(QStringLiteral("邮箱")), QString(), panel());
  code_ = PasswordResetForm::input(Texts::tr(QStringLiteral("验证码")), Texts::tr(QStringLiteral("请输入验证码")),
                                   &logic_->codeController, Kind::Code, panel());
  // The address is read at the tap: the stored user may arrive after the dialog opened.
  codeButton_ = new LoginEmailCaptcha2([logic = logic_] { return logic->mail(); },
                                       [logic = logic_] { logic->sendCode(); }, code_);
  PasswordResetForm::addCodeButton(code_, codeButton_);
  account_ = PasswordResetForm::display(Texts::tr(QStringLiteral("账号")), QString(), panel());
  password_ = PasswordResetForm::input(Texts::tr(QStringLiteral("新密码")),
                                       Texts::tr(QStringLiteral("请输入新密码(6-20位数字或字母)")),
                                       &logic_->passwordController, Kind::Password, panel());
  confirm_ =
      PasswordResetForm::input(Texts::tr(QStringLiteral("确认密码")), Texts::tr(QStringLiteral("请再次输入新密码")),
                               &logic_->confirmController, Kind::Password, panel());
  // List order is screen order. With the spacing at the top, five rows give six gaps, 6 × 12 = 72
  // pixels.
  for (MyAlertFieldPage* row : {email_, code_, account_, password_, confirm_}) {
    panelLayout()->addWidget(row);
    panelLayout()->addSpacing(kRowGap);
  }
  // Typed codes and passwords are wiped with the dialog.
  keep(code_->field());
  // Only the rows the user types into are handed to keep(); the two display rows are not.
  keep(password_->field());
  keep(confirm_->field());
  submit_ = new LoginButton(
      Texts::tr(QStringLiteral("确认修改")), [logic = logic_] { logic->forgetAccountPassword(); },
      QSize(Texts::isChineseLocale() ? kButtonWidth : kButtonWidthOther, kButtonHeight), LoginButton::Look::Filled,
      panel());
  panelLayout()->addWidget(submit_, 0, Qt::AlignHCenter);
  panelLayout()->addStretch(1);
  connect(logic_, &ForgetTradePwdLogic::finished, this, &QDialog::close);
  // Connected before load() is called, so that an answer arriving early is not missed.
  connect(logic_, &ForgetTradePwdLogic::loaded, this, [this] { showStored(); });
  logic_->load();
}

// Runs once for each of the two reads and sets both rows each time. After the first, the row still
// waiting is just set to empty again, so the order of the answers does not matter.
void ForgetTradePwdPage::showStored() {
  // Shows the masked address; the full one goes only to the code request and the reset request.
  email_->field()->setText(logic_->mailNo());
  account_->field()->setText(logic_->accountNo());
}

ForgetTradePwdPage* ForgetTradePwdPage::presentOver(QWidget* window) {
  return Dialog::presentNew<ForgetTradePwdPage>(window);
}

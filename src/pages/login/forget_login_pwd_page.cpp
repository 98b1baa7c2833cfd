/*
 * Builds the login-password reset dialog and wires it to its controller. Each row edits one
 * FieldText of the controller, so the submit and get-code taps need no values from the view. The
 * controller's finished() closes the dialog.
 */
#include "pages/login/forget_login_pwd_page.h"

#include "pages/login/forget_login_pwd_logic.h"
#include "pages/login/login_button.h"
#include "pages/login/login_email_captcha2.h"
#include "pages/login/password_reset_form.h"
#include "utils/translation/texts.h"
#include "widgets/form/my_alert_field_page.h"

#include <QVBoxLayout>

using PasswordResetForm::Kind;

ForgetLoginPwdPage::ForgetLoginPwdPage(QWidget* window)
    : FormDialog(window, Texts::tr(QStringLiteral("重置登录密码")), PasswordResetForm::dialogWidth(kWidth), kHeight),
      logic_(new ForgetLoginPwdLogic(this)) {
  // This gap and the one after each of the four rows make five gaps, 5 × 12 = 60 pixels of the
  // height.
  panelLayout()->addSpacing(kRowGap);

  email_ = PasswordResetForm::input(Texts::tr(QStringLiteral("邮箱")), Texts::tr(QStringLiteral("请输入电子邮箱")),
                                    &logic_->emailController, Kind::Text, panel());
  code_ = PasswordResetForm::input(Texts::tr(QStringLiteral("验证码")), Texts::tr(QStringLiteral("请输入验证码")),
                                   &logic_->codeController, Kind::Code, panel());
  // The address is fetched by callback at the tap, so what the user typed after the dialog was
  // built is used. The lambdas copy the controller pointer, which stays valid because the
  // controller is a child of this dialog.
  codeButton_ = new LoginEmailCaptcha2([logic = logic_] { return logic->emailController.text(); },
                                       [logic = logic_] { logic->sendCode(); }, code_);
  PasswordResetForm::addCodeButton(code_, codeButton_);
  password_ = PasswordResetForm::input(Texts::tr(QStringLiteral("新密码")),
                                       Texts::tr(QStringLiteral("请输入新密码(6-20位数字或字母)")),
                                       &logic_->passwordController, Kind::Password, panel());
  confirm_ =
      PasswordResetForm::input(Texts::tr(QStringLiteral("确认密码")), Texts::tr(QStringLiteral("请再次输入新密码")),
                               &logic_->confirmController, Kind::Password, panel());
  // The order of this list is the order on screen.
  for (MyAlertFieldPage* row : {email_, code_, password_, confirm_}) {
    panelLayout()->addWidget(row);
    panelLayout()->addSpacing(kRowGap);
  }
  // Typed codes and passwords are wiped with the dialog.
  keep(email_->field());
  keep(code_->field());
  keep(password_->field());
  keep(confirm_->field());
  // The wider button outside zh_CN makes room for the longer translated title.
  submit_ = new LoginButton(
      Texts::tr(QStringLiteral("确认修改")), [logic = logic_] { logic->forgetPassword(); },
      QSize(Texts::isChineseLocale() ? kButtonWidth : kButtonWidthOther, kButtonHeight), LoginButton::Look::Filled,
      panel());
  panelLayout()->addWidget(submit_, 0, Qt::AlignHCenter);
  // The stretch takes the height left over, which keeps the rows and the button together at the
  // top.
  panelLayout()->addStretch(1);
  connect(logic_, &ForgetLoginPwdLogic::finished, this, &QDialog::close);
}

ForgetLoginPwdPage* ForgetLoginPwdPage::presentOver(QWidget* window) {
  return Dialog::presentNew<ForgetLoginPwdPage>(window);
}

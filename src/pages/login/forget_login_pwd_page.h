/*
 * Holds the sizes of the login-password reset dialog and the pointers to its parts. The
 * constructor sets the pointers once and the accessors return them unchanged, so they are not null
 * after construction. The controller is a child of the dialog and must not be used after it.
 */
#pragma once

#include "widgets/dialog/form_dialog.h"

class ForgetLoginPwdLogic;
class LoginButton;
class LoginEmailCaptcha2;
class MyAlertFieldPage;

// The login-password reset dialog, 360 × 300 (410 wide outside zh_CN); a tap
// outside does nothing.
class ForgetLoginPwdPage final : public FormDialog {
 public:
  // The zh_CN width; the constructor passes it through PasswordResetForm::dialogWidth() for other
  // languages.
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 300;
  static constexpr int kButtonWidth = 100;
  static constexpr int kButtonWidthOther = 120;  // outside zh_CN: "Confirm change" is 112 wide
  static constexpr int kButtonHeight = 26;
  static constexpr int kRowGap = 12;

  explicit ForgetLoginPwdPage(QWidget* window);
  static ForgetLoginPwdPage* presentOver(QWidget* window);

  ForgetLoginPwdLogic* logic() const { return logic_; }
  MyAlertFieldPage* emailRow() const { return email_; }
  MyAlertFieldPage* codeRow() const { return code_; }
  LoginEmailCaptcha2* codeButton() const { return codeButton_; }
  MyAlertFieldPage* passwordRow() const { return password_; }
  MyAlertFieldPage* confirmRow() const { return confirm_; }
  LoginButton* submitButton() const { return submit_; }

 private:
  ForgetLoginPwdLogic* logic_;
  MyAlertFieldPage* email_;
  MyAlertFieldPage* code_;
  // Created with the code row as its parent, not the panel.
  LoginEmailCaptcha2* codeButton_;
  MyAlertFieldPage* password_;
  MyAlertFieldPage* confirm_;
  LoginButton* submit_;
};

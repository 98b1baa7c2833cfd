/*
 * Holds the sizes of the trade-password reset dialog and the pointers to its parts, which the
 * constructor sets once. The e-mail and account rows only display stored values and stay empty
 * until the controller has read them. The controller is a child of the dialog and must not be used
 * after it.
 */
#pragma once

#include "widgets/dialog/form_dialog.h"

class ForgetTradePwdLogic;
class LoginButton;
class LoginEmailCaptcha2;
class MyAlertFieldPage;
class QVBoxLayout;

// The trade-password reset dialog, 360 × 330 (410 wide outside zh_CN); a tap
// outside does nothing.
class ForgetTradePwdPage final : public FormDialog {
 public:
  // The zh_CN width; the constructor passes it through PasswordResetForm::dialogWidth() for other
  // languages.
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 330;
  static constexpr int kButtonWidth = 100;
  static constexpr int kButtonWidthOther = 120;  // outside zh_CN: "Confirm change" is 112 wide
  static constexpr int kButtonHeight = 26;
  static constexpr int kRowGap = 12;

  explicit ForgetTradePwdPage(QWidget* window);
  static ForgetTradePwdPage* presentOver(QWidget* window);

  ForgetTradePwdLogic* logic() const { return logic_; }
  MyAlertFieldPage* emailRow() const { return email_; }
  MyAlertFieldPage* codeRow() const { return code_; }
  LoginEmailCaptcha2* codeButton() const { return codeButton_; }
  MyAlertFieldPage* accountRow() const { return account_; }
  MyAlertFieldPage* passwordRow() const { return password_; }
  MyAlertFieldPage* confirmRow() const { return confirm_; }
  LoginButton* submitButton() const { return submit_; }

 private:
  // Copies the controller's stored values into the display rows; called on each loaded().
  void showStored();

  ForgetTradePwdLogic* logic_;
  MyAlertFieldPage* email_;
  MyAlertFieldPage* code_;
  LoginEmailCaptcha2* codeButton_;
  MyAlertFieldPage* account_;
  MyAlertFieldPage* password_;
  MyAlertFieldPage* confirm_;
  LoginButton* submit_;
};

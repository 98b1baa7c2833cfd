#pragma once

#include "common/fixed_colors.h"

#include <QPointer>
#include <QWidget>

class CheckCodeBox;
class LoginButton;
class LoginEmailCaptcha;
class LoginLogic;
class QCheckBox;
class QDLoginTextField;
class QLabel;

// Pane 1: sign-in by e-mail and code, or by e-mail (or account name) and
// password, after the picture code. Built for the mode the state holds.
class QDEmailLoginPage final : public QWidget {
 public:
  static constexpr int kTitleGap = 20;
  static constexpr int kRowGap = 6;
  static constexpr int kRememberHeight = 48;
  static constexpr int kBottomGap = 20;
  static constexpr int kBottomWidthChinese = 220;
  static constexpr int kBottomWidthOther = 240;
  static constexpr QRgb kRememberText = FixedColors::kSignInText;

  explicit QDEmailLoginPage(LoginLogic* logic, QWidget* parent = nullptr);

  // Follows the state without rebuilding.
  void refresh();

  QLabel* title() const { return title_; }
  QDLoginTextField* emailField() const { return email_; }
  QDLoginTextField* secretField() const { return secret_; }  // password or e-mail code
  QDLoginTextField* captchaField() const { return captcha_; }
  CheckCodeBox* captchaBox() const { return captchaBox_; }
  LoginEmailCaptcha* codeLink() const { return codeLink_; }
  QCheckBox* rememberBox() const { return remember_; }
  LoginButton* loginButton() const { return login_; }
  QWidget* bottomRow() const { return bottom_; }

 private:
  QWidget* buildBottomRow();

  QPointer<LoginLogic> logic_;
  QLabel* title_ = nullptr;
  QDLoginTextField* email_ = nullptr;
  QDLoginTextField* secret_ = nullptr;
  QDLoginTextField* captcha_ = nullptr;
  CheckCodeBox* captchaBox_ = nullptr;
  LoginEmailCaptcha* codeLink_ = nullptr;
  QCheckBox* remember_ = nullptr;
  LoginButton* login_ = nullptr;
  QWidget* bottom_ = nullptr;
  QString shownCaptcha_;
};

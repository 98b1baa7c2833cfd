#pragma once

#include "pages/login/login_email_captcha.h"

#include <QPushButton>

// The outlined get-code button beside the code inputs of the recovery dialogs.
class LoginEmailCaptcha2 final : public QPushButton {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kRadius = 2;
  static constexpr int kFontSize = 12;
  static constexpr int kHeight = 26;

  LoginEmailCaptcha2(EmailSource email, std::function<void()> send, QWidget* parent = nullptr);

  CodeCountdown* countdown() const { return countdown_; }
  void tap();

 private:
  void refresh();

  EmailSource email_;
  std::function<void()> send_;
  CodeCountdown* countdown_;
};

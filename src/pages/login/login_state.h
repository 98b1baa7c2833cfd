#pragma once

#include "pages/login/field_text.h"
#include "widgets/controls/btn_info.h"

#include <QString>

// What the sign-in window shows. The controller changes it and asks the
// views to redraw; the text controllers notify their inputs themselves.
struct LoginState {
  static constexpr int kLoginByCode = 1;
  static constexpr int kLoginByPassword = 2;
  static constexpr int kEmailPane = 1;
  static constexpr int kAccountPane = 2;
  static constexpr int kQuickPane = 3;

  int loginType = kLoginByCode;
  bool rememberAccount = false;
  int pageIndex = kEmailPane;
  bool loginEnable = false;
  bool accountLoginEnable = false;
  bool emailFormatError = false;
  QString quickLoginEmail;
  QString imageCaptcha;
  QString accountImageCaptcha;
  bool emailHasFocus = false;
  bool passwordObscure = true;
  bool accountPasswordObscure = true;

  BtnInfo openAccountBtn;
  BtnInfo passwordLoginBtn;
  BtnInfo captchaLoginBtn;
  BtnInfo forgetPasswordBtn;
  BtnInfo changeLoginBtn;  // offers the other mode

  FieldText emailController;  // an address, or in password mode also an account name
  FieldText passwordController;
  FieldText emailCaptchaController;
  FieldText imageCaptchaController;
  FieldText accountController;
  FieldText accountPwdController;
  FieldText accountCaptchaController;
};

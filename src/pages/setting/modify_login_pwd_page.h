/*
 * Fixes the password dialog to its login kind; layout and behaviour come from ModifyPwdPage.
 */
#pragma once

#include "pages/setting/modify_pwd_page.h"

// "修改登录密码".
class ModifyLoginPwdPage final : public ModifyPwdPage {
 public:
  ModifyLoginPwdPage(QWidget* window, std::function<void()> onSuccess)
      : ModifyPwdPage(window, ModifyPwdLogic::Kind::Login, std::move(onSuccess)) {}
};

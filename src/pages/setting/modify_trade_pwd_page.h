#pragma once

#include "pages/setting/modify_pwd_page.h"

// "修改交易密码" of the securities trade account.
class ModifyTradePwdPage final : public ModifyPwdPage {
 public:
  ModifyTradePwdPage(QWidget* window, std::function<void()> onSuccess)
      : ModifyPwdPage(window, ModifyPwdLogic::Kind::Trade, std::move(onSuccess)) {}
};

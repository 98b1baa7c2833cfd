#pragma once

#include "pages/setting/account_safety_state.h"
#include "router/qd_logic.h"

#include <functional>
#include <memory>

// Controller of the account-settings tab: the password changes, the
// automatic trade-account login, the algorithmic-trading switch and the
// account closing. The dialogs themselves are the view's: it installs the
// openers, and the controller calls them after its checks.
class AccountSafetyLogic : public QDLogic {
  Q_OBJECT
 public:
  struct Openers {
    std::function<void()> tradePwd;
    std::function<void()> loginPwd;
    std::function<void(bool granted)> authorize;
    std::function<void()> closeConfirm;
  };

  explicit AccountSafetyLogic(AccountSafetyState* state = new AccountSafetyState()) : state_(state) {}

  AccountSafetyState* state() const { return state_.get(); }
  void setOpeners(Openers openers) { openers_ = std::move(openers); }

  // Reads the stored user once.
  void onInit() override;

  void modifyTradePwd();
  void modifyLoginPwd();
  void authorizedAction(bool granted);
  // The result of the authorisation dialog.
  void setGrantLoginState(bool granted);
  void algoSwitch();
  void changeSwitch(bool on);
  void offAccount();
  // "确定" of the closing confirmation.
  void confirmCloseAccount();
  // The local sign-out after a password change or a closing request.
  void loginOut();

 Q_SIGNALS:
  void grantLoginChanged(bool granted);

 private:
  // Runs `action` unless the stored user is frozen (then the notice).
  void unlessFrozen(std::function<void()> action);

  std::unique_ptr<AccountSafetyState> state_;
  Openers openers_;
};

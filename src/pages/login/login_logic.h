#pragma once

#include "pages/login/login_state.h"
#include "router/qd_logic.h"

#include <memory>

// Controller of the sign-in window; a stand-in that only holds its state so that the
// route table and the registry already know its type.
class LoginLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit LoginLogic(LoginState* state = new LoginState()) : state_(state) {}

  LoginState* state() const { return state_.get(); }

 private:
  std::unique_ptr<LoginState> state_;
};

#pragma once

#include "pages/login/login_logic.h"

#include <QWidget>

// Page of the sign-in window: registers its controller and keeps the controller's state.
// An empty stand-in until the screen is built.
class LoginPage : public QWidget {
  Q_OBJECT
 public:
  explicit LoginPage(QWidget* parent = nullptr);

  LoginState* state() const { return state_; }

 private:
  LoginState* state_ = nullptr;
};

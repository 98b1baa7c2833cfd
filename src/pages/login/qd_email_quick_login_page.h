/*
 * Declares a sign-in pane with fixed content, whose accessors expose its label and button widgets.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class LoginButton;
class LoginLogic;
class QLabel;

// Pane 3: resumes the session left open, greeting the masked e-mail.
class QDEmailQuickLoginPage final : public QWidget {
 public:
  static constexpr int kRowGap = 14;
  static constexpr int kGreetingFontSize = 14;

  // `logic` must not be null: the constructor reads the e-mail from its state.
  explicit QDEmailQuickLoginPage(LoginLogic* logic, QWidget* parent = nullptr);

  QLabel* title() const { return title_; }
  QLabel* greeting() const { return greeting_; }
  LoginButton* loginButton() const { return login_; }
  LoginButton* changeEmailButton() const { return changeEmail_; }
  LoginButton* openAccountButton() const { return openAccount_; }

 private:
  QPointer<LoginLogic> logic_;
  // These pointers have no initial value, so the constructor must set all five. The page owns the
  // widgets as their Qt parent.
  QLabel* title_;
  QLabel* greeting_;
  LoginButton* login_;
  LoginButton* changeEmail_;
  LoginButton* openAccount_;
};

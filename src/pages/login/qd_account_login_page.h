/*
 * Declares the pane that takes the trade password and a picture code and hands the login to the
 * controller. The window creates it for the account page index and calls refresh() while its shape
 * stays the same. The getters expose the child widgets, which the pane keeps as plain pointers.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class CheckCodeBox;
class LoginButton;
class LoginLogic;
class QDLoginTextField;
class QLabel;
class QToolButton;

// Pane 2: the securities trade account's login with the trade password. The
// authorisation box starts unticked every time the pane is built.
class QDAccountLoginPage final : public QWidget {
 public:
  static constexpr int kRowGap = 6;
  static constexpr int kTitleGap = 20;
  static constexpr int kBoxSize = 14;
  static constexpr int kRowHeight = 40;
  // Width of the row with the box, its label and the forgotten-password link: this one for zh_CN,
  // the next for every other locale.
  static constexpr int kRowWidthChinese = 220;
  static constexpr int kRowWidthOther = 230;
  static constexpr int kRowFontSize = 12;
  static constexpr char kTicked[] = "assets/pc/images/icon_select.png";
  static constexpr char kUnticked[] = "assets/pc/images/icon_unselect.png";

  explicit QDAccountLoginPage(LoginLogic* logic, QWidget* parent = nullptr);

  void refresh();

  bool isAuthorized() const { return isAuthorized_; }
  QLabel* title() const { return title_; }
  QDLoginTextField* accountField() const { return account_; }
  QDLoginTextField* passwordField() const { return password_; }
  QDLoginTextField* captchaField() const { return captcha_; }
  CheckCodeBox* captchaBox() const { return captchaBox_; }
  QToolButton* authorizeBox() const { return box_; }
  QLabel* forgetLink() const { return forget_; }
  LoginButton* loginButton() const { return login_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildAuthorizeRow();

  // Guarded, because the controller may be destroyed while the pane still exists; refresh() tests
  // it first.
  QPointer<LoginLogic> logic_;
  // Kept here and not in LoginState, so the choice ends with the pane.
  bool isAuthorized_ = false;
  QLabel* title_ = nullptr;
  QDLoginTextField* account_ = nullptr;
  QDLoginTextField* password_ = nullptr;
  QDLoginTextField* captcha_ = nullptr;
  CheckCodeBox* captchaBox_ = nullptr;
  QToolButton* box_ = nullptr;
  QLabel* forget_ = nullptr;
  LoginButton* login_ = nullptr;
  // The picture code last given to captchaBox_, compared in refresh() to skip needless redraws.
  QString shownCaptcha_;
};

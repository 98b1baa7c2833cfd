/*
 * Declares the dialog that asks for the trade password before the automatic login is changed,
 * together with its measures and access to its parts for callers.
 */
#pragma once

#include "pages/setting/authorize_trade_logic.h"
#include "widgets/dialog/form_dialog.h"

#include <functional>

class InputFilterLineEdit;
class QPushButton;

// "调整授权": the trade password and "确认调整授权". `onResult` gets the new
// state after a successful change.
class AuthorizeTradePage final : public FormDialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 220;
  static constexpr int kFieldTop = 30;
  static constexpr int kFieldHeight = 26;
  static constexpr int kButtonGap = 75;
  static constexpr int kButtonMinWidth = 104;
  static constexpr int kButtonHeight = 34;

  // The flag is the state before the change; a refused request does not lead to onResult.
  AuthorizeTradePage(QWidget* window, bool granted, std::function<void(bool)> onResult);

  AuthorizeTradeLogic* logic() const { return logic_; }
  InputFilterLineEdit* passwordField() const { return password_; }
  QPushButton* confirmButton() const { return confirm_; }

 private:
  // These three have no initialiser and get their values in the constructor body.
  AuthorizeTradeLogic* logic_;
  InputFilterLineEdit* password_;
  QPushButton* confirm_;
};

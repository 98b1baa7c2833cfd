#pragma once

#include "widgets/dialog/dialog.h"

class BaseDialogTitleBar;
class DialogButton;
class QLabel;

// Tells the user that one sub-order of an algorithmic order would exceed the
// configured share limit; its only button closes it.
class TradeNumWarn final : public Dialog {
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 180;
  static constexpr int kFontSize = 14;
  static constexpr int kInset = 20;  // left and right of the message
  static constexpr int kMessageTop = 12;
  static constexpr int kMessageBottom = 8;
  static constexpr int kBottom = 16;

  TradeNumWarn(QWidget* window, qint64 numLimit);

  qint64 numLimit() const { return numLimit_; }
  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  QLabel* message() const { return message_; }
  DialogButton* confirmButton() const { return confirm_; }

 private:
  qint64 numLimit_;
  BaseDialogTitleBar* titleBar_;
  QLabel* message_;
  DialogButton* confirm_;
};

#pragma once

#include "widgets/dialog/dialog.h"

class BaseDialogTitleBar;
class DialogButton;
class QLabel;

// The message dialog: a title, a message of one or more lines and "确定".
class TipDialog final : public Dialog {
 public:
  static constexpr int kWidth = 350;
  static constexpr int kMessageFontSize = 14;
  static constexpr int kMessageInset = 20;
  static constexpr int kMessageBottom = 10;
  static constexpr int kBottom = 20;

  TipDialog(QWidget* window, const QString& title, const QString& content);

  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  QLabel* message() const { return message_; }
  DialogButton* confirmButton() const { return confirm_; }

 private:
  BaseDialogTitleBar* titleBar_;
  QLabel* message_;
  DialogButton* confirm_;
};

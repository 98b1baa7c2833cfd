#pragma once

#include "widgets/dialog/dialog.h"

#include <functional>

class BaseDialogTitleBar;
class DialogButton;
class QLabel;

// The confirmation dialog: a question with "取消" and "确定". "确定" closes
// the dialog first and then calls `onConfirm`, so that the callback may open
// another dialog or the loading overlay.
class CommonDialog final : public Dialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kGap = 40;
  static constexpr int kMessageFontSize = 16;
  static constexpr int kMessageInset = 20;
  static constexpr int kButtonSpacing = 16;
  static constexpr int kBottom = 20;

  CommonDialog(QWidget* window, const QString& title, const QString& content, std::function<void()> onConfirm);

  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  QLabel* message() const { return message_; }
  DialogButton* cancelButton() const { return cancel_; }
  DialogButton* confirmButton() const { return confirm_; }

 private:
  void confirm();

  std::function<void()> onConfirm_;
  BaseDialogTitleBar* titleBar_;
  QLabel* message_;
  DialogButton* cancel_;
  DialogButton* confirm_;
};

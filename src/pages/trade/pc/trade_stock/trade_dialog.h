#pragma once

#include "widgets/dialog/dialog.h"

#include <functional>

class BaseDialogTitleBar;
class DialogButton;
class QLabel;

// A question before cancelling orders or closing positions: a title, a
// centred message (both already translated), "取消" and "确定". "确定" runs
// `onConfirm` once and nothing else; closing is the opener's business.
class TradeDialog final : public Dialog {
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 170;
  static constexpr int kFontSize = 14;
  static constexpr int kInset = 20;  // left and right of the message
  static constexpr int kMessageTop = 12;
  static constexpr int kMessageBottom = 8;
  static constexpr int kButtonSpacing = 16;
  static constexpr int kBottom = 16;

  TradeDialog(QWidget* window, const QString& dialogTitle, const QString& dialogMessage,
              std::function<void()> onConfirm);

  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  QLabel* message() const { return message_; }
  DialogButton* cancelButton() const { return cancel_; }
  DialogButton* confirmButton() const { return confirm_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  BaseDialogTitleBar* titleBar_;
  QLabel* message_;
  DialogButton* cancel_;
  DialogButton* confirm_;
};

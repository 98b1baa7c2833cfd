#pragma once

#include "widgets/dialog/dialog.h"

#include <functional>

class BaseDialogTitleBar;
class QLabel;
class RuvoButtonPage;

// The option pages' confirmation: a fixed 360 × 200 panel with the title
// "提示", one message and "取消" / "确定". Each button runs its caller's
// action and nothing else: an action that should close the dialog closes it.
// The title bar's cross and a tap outside close it without running either.
class CustomRuvoDialog final : public Dialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 200;
  static constexpr int kMessageFontSize = 14;
  static constexpr int kMessageBand = 100;
  static constexpr int kMessageInset = 10;
  static constexpr int kGap = 20;
  static constexpr int kButtonWidth = 80;
  static constexpr int kButtonFontSize = 15;
  static constexpr int kButtonSpacing = 16;

  // `title` is what the callers pass ("提示"); the bar shows the translated
  // "提示" whatever it is. `message` is shown as given.
  CustomRuvoDialog(QWidget* window, std::function<void()> onCancel, std::function<void()> onConfirm,
                   const QString& title, const QString& message);

  // What every caller does: "取消" only closes, "确定" closes and then runs
  // `onConfirm` (once). Shown over `window`.
  static CustomRuvoDialog* ask(QWidget* window, const QString& message, std::function<void()> onConfirm);

  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  QLabel* message() const { return message_; }
  RuvoButtonPage* cancelButton() const { return cancel_; }
  RuvoButtonPage* confirmButton() const { return confirm_; }

 private:
  std::function<void()> onCancel_, onConfirm_;
  BaseDialogTitleBar* titleBar_;
  QLabel* message_;
  RuvoButtonPage* cancel_;
  RuvoButtonPage* confirm_;
};

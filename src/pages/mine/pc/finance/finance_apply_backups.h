#pragma once

#include "widgets/dialog/dialog.h"

#include <functional>

class QPushButton;

// The confirmation of a ratio change: the consequences and the question.
// "确定" closes it and then runs `onConfirm`; its close button only closes.
class FinanceApplyBackups final : public Dialog {
 public:
  FinanceApplyBackups(QWidget* window, std::function<void()> onConfirm);

  QPushButton* confirmButton() const { return confirm_; }

 private:
  std::function<void()> onConfirm_;
  QPushButton* confirm_;
};

#pragma once

#include "widgets/dialog/dialog.h"

class BaseDialogTitleBar;
class QLabel;

// The fund-field explanation: fourteen figures of the overview with what each
// means. Closed by its cross or a tap outside it.
class FundPage final : public Dialog {
 public:
  static constexpr int kRows = 14;

  explicit FundPage(QWidget* window);

  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  QLabel* label(int row) const { return labels_.at(row); }
  QLabel* explanation(int row) const { return explanations_.at(row); }

 private:
  BaseDialogTitleBar* titleBar_;
  QList<QLabel*> labels_;
  QList<QLabel*> explanations_;
};

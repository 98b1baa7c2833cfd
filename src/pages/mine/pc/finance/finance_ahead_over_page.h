#pragma once

#include "widgets/dialog/dialog.h"

class FinanceAheadOverLogic;
class FinanceCheckBox;
class QLabel;
class QPushButton;

// The signing of an early termination: box one beside the link to the
// letter (required), the agreement, box two (withdraw afterwards) and
// "同意并确认". Owns its controller; a tap outside does nothing.
class FinanceAheadOverPage final : public Dialog {
 public:
  // `logic` (taken over) replaces the default one, for tests.
  FinanceAheadOverPage(QWidget* window, qint64 applyId, FinanceAheadOverLogic* logic = nullptr);

  FinanceAheadOverLogic* logic() const { return logic_; }
  FinanceCheckBox* boxOne() const { return boxOne_; }
  FinanceCheckBox* boxTwo() const { return boxTwo_; }
  QLabel* letterLink() const { return link_; }
  QPushButton* confirmButton() const { return confirm_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  FinanceAheadOverLogic* logic_;
  FinanceCheckBox* boxOne_;
  FinanceCheckBox* boxTwo_;
  QLabel* link_;
  QPushButton* confirm_;
};

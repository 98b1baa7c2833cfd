#pragma once

#include <QList>
#include <QWidget>

class FinanceApplyLogic;
class FinanceDropField;
class QLabel;
class QPushButton;
class QScrollArea;

// The financing application panel beside the account overview: the form
// of choices in apply mode, or the contract in force read-only. Built from
// the registered controller, which is kept while the mine page is rebuilt.
class FinanceApplyPage final : public QWidget {
 public:
  // `logic` is registered unless a controller is registered already.
  explicit FinanceApplyPage(QWidget* parent = nullptr, FinanceApplyLogic* logic = nullptr);

  FinanceApplyLogic* logic() const { return logic_; }
  FinanceDropField* accountBox() const { return account_; }
  FinanceDropField* periodField() const { return period_; }
  FinanceDropField* ratioField() const { return ratio_; }
  QLabel* yearRate() const { return yearRate_; }
  QLabel* warnLine() const { return warnLine_; }
  QLabel* closeLine() const { return closeLine_; }
  QLabel* penaltyNote() const { return note_; }
  QPushButton* applyButton() const { return apply_; }

 private:
  void refresh();
  void restyle();
  void openList(FinanceDropField* field, bool periods);
  void applyLook();

  FinanceApplyLogic* logic_;
  QScrollArea* scroll_ = nullptr;
  QLabel* title_;
  QList<std::pair<QLabel*, const char*>> labels_;
  FinanceDropField* account_;
  QLabel* currency_;
  FinanceDropField* period_;
  FinanceDropField* ratio_;
  QLabel* yearRate_;
  QLabel* warnLine_;
  QLabel* closeLine_;
  QLabel* note_;
  QWidget* noteRow_;
  QWidget* buttonRow_;
  QPushButton* apply_;
  bool applyLookAllowed_ = true;
};

#pragma once

#include "services/bean/finance/finance_record_model.h"
#include "widgets/dialog/dialog.h"

#include <QPointer>

class ContractChangeLogic;
class FinanceDropField;
class QLabel;
class QPushButton;

// The ratio change of a contract in force: its current ratio, the new ratio
// from the configured list with the lines it brings, and "提交" behind a
// confirmation. Owns its controller; a tap outside does nothing.
class ContractChangePage final : public Dialog {
 public:
  // `logic` (taken over) replaces the default one, for scenes.
  ContractChangePage(QWidget* window, const FinanceRecordModel& record, ContractChangeLogic* logic = nullptr);
  ~ContractChangePage() override;

  ContractChangeLogic* logic() const { return logic_; }
  FinanceDropField* ratioField() const { return field_; }
  QLabel* currentRatio() const { return current_; }
  QLabel* closeLine() const { return closeLine_; }
  QLabel* warnLine() const { return warnLine_; }
  QPushButton* submitButton() const { return submit_; }
  // 220 in zh_CN, 200 otherwise.
  static int fieldWidth();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refresh();
  void openPortList();
  void openConfirmation();

  FinanceRecordModel record_;
  ContractChangeLogic* logic_;
  FinanceDropField* field_;
  QLabel* current_;
  QLabel* closeLine_;
  QLabel* warnLine_;
  QPushButton* submit_;
};

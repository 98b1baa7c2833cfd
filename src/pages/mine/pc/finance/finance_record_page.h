#pragma once

#include <QWidget>

class FinanceActionButton;
class FinanceRecordHeader;
class FinanceRecordLogic;
class FinanceRecordTableModel;
class QDIconButton;
class QLabel;
class QTableView;

// The financing records tab: the action bar of the selected contract above
// the table of contracts. Built once; the registered controller is kept.
class FinanceRecordPage final : public QWidget {
 public:
  // `logic` is registered unless a controller is registered already.
  explicit FinanceRecordPage(QWidget* parent = nullptr, FinanceRecordLogic* logic = nullptr);

  FinanceRecordLogic* logic() const { return logic_; }
  QTableView* table() const { return table_; }
  FinanceRecordTableModel* model() const { return model_; }
  FinanceRecordHeader* header() const { return header_; }
  QLabel* note() const { return note_; }
  QDIconButton* refreshButton() const { return refresh_; }
  FinanceActionButton* firstButton() const { return first_; }
  FinanceActionButton* ratioButton() const { return ratio_; }
  FinanceActionButton* expireButton() const { return expire_; }
  FinanceActionButton* letterButton() const { return letter_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshRows();
  void refreshBar();
  void restyle();
  void layoutColumns();

  FinanceRecordLogic* logic_;
  QWidget* leadGap_;
  QLabel* note_;
  QDIconButton* refresh_;
  FinanceActionButton* first_;
  FinanceActionButton* ratio_;
  FinanceActionButton* expire_;
  FinanceActionButton* letter_;
  FinanceRecordHeader* header_;
  FinanceRecordTableModel* model_;
  QTableView* table_;
};

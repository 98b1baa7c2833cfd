#pragma once

#include <QWidget>

#include <functional>

class BankCardTableModel;
class QLabel;
class QTableView;

// The card table: a framed box with rounded corners holding the header
// ("卡号/账号", "所属银行") over one 32-high row per card. A tap on a row
// calls `onRow` with its index.
class MyCardListPage final : public QWidget {
 public:
  MyCardListPage(BankCardTableModel* model, std::function<void(int)> onRow, QWidget* parent);

  QTableView* table() const { return table_; }
  QLabel* numberTitle() const { return numberTitle_; }
  QLabel* bankTitle() const { return bankTitle_; }
  void restyle();
  void retranslate();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* numberTitle_;
  QLabel* bankTitle_;
  QTableView* table_;
};

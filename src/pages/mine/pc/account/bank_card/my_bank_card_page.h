#pragma once

#include <QWidget>

class BankCardTableModel;
class MyBankCardLogic;
class MyCardListPage;
class MyCardOperatePage;

// The third tab of the mine page: the operation bar over the card table.
// Built once and kept; its controller is registered on first build (one
// registered already is kept) and rebuilds both parts on every change.
class MyBankCardPage final : public QWidget {
 public:
  // `logic`: a controller to register instead of the real one (tests).
  explicit MyBankCardPage(QWidget* parent = nullptr, MyBankCardLogic* logic = nullptr);

  MyBankCardLogic* logic() const { return logic_; }
  MyCardOperatePage* operateBar() const { return operate_; }
  MyCardListPage* list() const { return list_; }
  BankCardTableModel* model() const { return model_; }

 private:
  void refresh();
  void restyle();

  MyBankCardLogic* logic_;
  MyCardOperatePage* operate_;
  BankCardTableModel* model_;
  MyCardListPage* list_;
};

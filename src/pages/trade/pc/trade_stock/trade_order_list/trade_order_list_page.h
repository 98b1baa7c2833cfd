#pragma once

#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_logic.h"

#include <QPointer>
#include <QWidget>

class ListTableView;
class ListTopBar;
class MainLogic;
class QPushButton;
class TradeOrderListModel;

// The open-orders list (list tab "委托" of the trade page): the status tabs,
// refresh and "撤单" above the orders table, whose title row and rows scroll
// sideways together. It only draws and forwards input to its controller.
class TradeOrderListPage final : public QWidget {
  Q_OBJECT
 public:
  // Creates and registers the controller, then the page (the list tabs keep it alive).
  static TradeOrderListPage* create(QWidget* parent = nullptr);
  TradeOrderListPage(TradeOrderListLogic* logic, MainLogic* main, QWidget* parent = nullptr);

  TradeOrderListLogic* logic() const { return logic_; }
  ListTopBar* topBar() const { return bar_; }
  ListTableView* table() const { return table_; }
  TradeOrderListModel* model() const { return model_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void buildTable(MainLogic* main);
  void sizeColumns();
  void applyOrganType();

  QPointer<TradeOrderListLogic> logic_;
  ListTopBar* bar_ = nullptr;
  ListTableView* table_ = nullptr;
  TradeOrderListModel* model_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPoint keptScroll_;
};

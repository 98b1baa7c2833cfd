#pragma once

#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"

#include <QPointer>
#include <QWidget>

class ListTableView;
class ListTopBar;
class MainLogic;
class QPushButton;
class TradePositionModel;

// The positions list (list tab "持仓" of the trade page): the market tabs,
// refresh and the two close buttons above the positions table. It only
// draws and forwards input to its controller.
class TradePositionPage final : public QWidget {
  Q_OBJECT
 public:
  // Creates and registers the controller, then the page (the list tabs keep it alive).
  static TradePositionPage* create(QWidget* parent = nullptr);
  // A page over a controller someone else keeps (the gallery, tests).
  TradePositionPage(TradePositionLogic* logic, MainLogic* main, QWidget* parent = nullptr);

  TradePositionLogic* logic() const { return logic_; }
  ListTopBar* topBar() const { return bar_; }
  ListTableView* table() const { return table_; }
  TradePositionModel* model() const { return model_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* closeAllButton() const { return closeAll_; }

 private:
  void buildTable(MainLogic* main);
  void sizeColumns();
  void applyOrganType();

  QPointer<TradePositionLogic> logic_;
  ListTopBar* bar_ = nullptr;
  ListTableView* table_ = nullptr;
  TradePositionModel* model_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* closeAll_ = nullptr;
};

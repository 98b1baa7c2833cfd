#pragma once

#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_logic.h"

#include <QPointer>
#include <QWidget>

class AlgoLinkDelegate;
class FlexColumns;
class ListTableView;
class ListTopBar;
class TradeAlgorithmModel;

// The algorithmic-order list (list tab "算法单"): the type radios and the
// refresh button above the orders table with its progress columns and action
// links. It only draws and forwards input to its controller.
class TradeAlgorithmPage final : public QWidget {
  Q_OBJECT
 public:
  // The registered controller, put on the first build; then the page.
  static TradeAlgorithmPage* create(QWidget* parent = nullptr);
  explicit TradeAlgorithmPage(TradeAlgorithmLogic* logic, QWidget* parent = nullptr);

  TradeAlgorithmLogic* logic() const { return logic_; }
  ListTopBar* topBar() const { return bar_; }
  ListTableView* table() const { return table_; }
  TradeAlgorithmModel* model() const { return model_; }
  AlgoLinkDelegate* linkDelegate() const { return links_; }

 private:
  void buildTable();
  void fitColumns();
  bool tapCell(const QModelIndex& index, const QPoint& pos);

  QPointer<TradeAlgorithmLogic> logic_;
  ListTopBar* bar_ = nullptr;
  ListTableView* table_ = nullptr;
  TradeAlgorithmModel* model_ = nullptr;
  AlgoLinkDelegate* links_ = nullptr;
  FlexColumns* columns_ = nullptr;
};

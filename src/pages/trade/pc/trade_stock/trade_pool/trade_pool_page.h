#pragma once

#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_logic.h"

#include <QPointer>
#include <QWidget>

class ListTableView;
class QDIconButton;
class QLabel;
class TradePoolModel;

// The lending-pool list (list tab "券池"): the amber notice, the refresh
// button, then the pool table whose "代码" title sorts. It only draws and
// forwards input to its controller.
class TradePoolPage final : public QWidget {
  Q_OBJECT
 public:
  // The registered controller, put on the first build; then the page.
  static TradePoolPage* create(QWidget* parent = nullptr);
  explicit TradePoolPage(TradePoolLogic* logic, QWidget* parent = nullptr);

  TradePoolLogic* logic() const { return logic_; }
  ListTableView* table() const { return table_; }
  TradePoolModel* model() const { return model_; }
  QLabel* notice() const { return notice_; }
  QDIconButton* refreshButton() const { return refresh_; }
  // The sort mark of the code title for a sort state.
  static QString getCodeSortImage(int codeSort);

 private:
  QWidget* buildNotice();
  QWidget* buildRefreshRow();
  void buildTable();
  void restyle();
  void retitle();

  QPointer<TradePoolLogic> logic_;
  QWidget* noticeBar_ = nullptr;
  QWidget* refreshBar_ = nullptr;
  QLabel* notice_ = nullptr;
  QDIconButton* refresh_ = nullptr;
  ListTableView* table_ = nullptr;
  TradePoolModel* model_ = nullptr;
};

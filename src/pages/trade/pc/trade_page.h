#pragma once

#include "pages/trade/pc/trade_logic.h"

#include <QWidget>

class QDTabBar;
class QStackedWidget;
class QVBoxLayout;

// Page 3 of the main window: registers the trade page's controller. Until
// the trade page's frame is built it shows the list tabs "持仓" and "委托"
// only, created with their controllers when the page first shows and kept
// alive from then on.
class TradePage : public QWidget {
  Q_OBJECT
 public:
  explicit TradePage(QWidget* parent = nullptr);

  TradeState* state() const { return state_; }
  // Nothing until the page first showed.
  QStackedWidget* listPages() const { return pages_; }
  // Shows list tab `index` and announces the change as the frame will.
  void changeListType(int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildLists();
  void buildTabs();

  TradeState* state_ = nullptr;
  int owner_ = 0;  // the route the page was built for
  QVBoxLayout* layout_ = nullptr;
  QDTabBar* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
};

#pragma once

#include "pages/mine/pc/mine_logic.h"

#include <QList>
#include <QWidget>

class MyAccountPage;
class QDTabBar;
class QStackedWidget;

// The mine page of the main window: the account overview beside the
// financing panel in a 520-high upper row, and below it the tabs capital
// flow, financing records and bank cards over their pages. A tab's page is
// built the first time it shows, under the route the page was built for (so
// its controller leaves with the route at sign-out), and kept from then on;
// only a tab tap changes the page.
class MinePage : public QWidget {
  Q_OBJECT
 public:
  explicit MinePage(QWidget* parent = nullptr);

  MineLogic* logic() const { return logic_; }
  MineState* state() const { return state_; }
  MyAccountPage* account() const { return account_; }
  QWidget* overviewBox() const { return overviewBox_; }
  QWidget* financeSlot() const { return financeSlot_; }
  QDTabBar* tabBar() const { return tabBar_; }
  // The page of tab `index`, or nullptr while it was never shown.
  QWidget* tabPage(int index) const { return built_.value(index); }
  int shownTab() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showTab(int index);
  QWidget* buildTab(int index);
  void restyleTabs();

  MineLogic* logic_ = nullptr;
  MineState* state_ = nullptr;
  QWidget* overviewBox_ = nullptr;
  MyAccountPage* account_ = nullptr;
  QWidget* financeSlot_ = nullptr;
  QDTabBar* tabBar_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QList<QWidget*> built_;
  int owner_ = 0;  // the route the page was built for
};

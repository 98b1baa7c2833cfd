/*
 * Stacks the four parts of the account overview in a column and keeps them in step with the main
 * window's state. The controller is registered before the parts are built, because their callbacks
 * are bound to it. Data changes arrive through two rebuild groups, one for each refresh, while
 * theme and language changes go through a queued restyle.
 */
#include "pages/mine/pc/account/my_account_page.h"

#include "customers/customer_config_manager.h"
#include "pages/main/frame_coalescer.h"
#include "pages/main/main_logic.h"
#include "pages/main/rebuild_groups.h"
#include "pages/mine/pc/account/my_account_for_page.h"
#include "pages/mine/pc/account/my_account_logic.h"
#include "pages/mine/pc/account/my_operation_page.h"
#include "pages/mine/pc/account/my_refresh_page.h"
#include "pages/mine/pc/account/my_title_show_page.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"

#include <QVBoxLayout>

MyAccountPage::MyAccountPage(QWidget* parent, MyAccountLogic* logic) : QWidget(parent) {
  using namespace MineMetrics;
  setObjectName(QStringLiteral("MyAccountPage"));
  main_ = ControllerRegistry::find<MainLogic>();
  ControllerRegistry::put<MyAccountLogic>(
      logic ? logic : new MyAccountLogic(new MyAccountState(main_ ? main_->state() : nullptr), main_));
  logic_ = ControllerRegistry::find<MyAccountLogic>();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new MyRefreshPage(QDLogic::forward(logic_, [](MyAccountLogic* l) { l->refresh(); }), this);
  column->addWidget(header_);
  column->addWidget(new MineDivider(Qt::Horizontal, this));
  column->addSpacing(kAfterHeaderGap);
  card_ = new MyAccountForPage(QDLogic::forward(logic_, [](MyAccountLogic* l) { l->openAccount(); }), this);
  column->addWidget(card_);
  columns_ = new MyTitleShowPage(!CustomerConfigManager::customerConfig().hideUsdAccount(), this);
  column->addWidget(columns_, 1);
  actions_ = new MyOperationPage(logic_, this);
  column->addWidget(actions_);

  MineWidgets::fillBackground(this);
  // Fills the parts at once, without waiting for a rebuild group to fire.
  refreshUser();
  refreshUnits();
  if (main_) {
    new FrameCoalescer(
        main_, RebuildGroup::kUserAccount, [this] { refreshUser(); }, this);
    unitFrames_ = new FrameCoalescer(
        main_, RebuildGroup::kUnitAsset, [this] { refreshUnits(); }, this);
  }
  DisplayChanges::onThemeOrLanguage(this, [this] { restyleSoon(); });
}

// The count comes from the card alone: the header and the actions change only what is visible or
// enabled, not a text.
int MyAccountPage::refreshUser() {
  const MainState* state = logic_->state()->mainState;
  if (!state) return 0;
  header_->refresh(state->loginType);
  actions_->refresh(state->loginType, state->organUserType);
  return card_->refreshUser(*state);
}

int MyAccountPage::refreshUnits() {
  const MainState* state = logic_->state()->mainState;
  if (!state) return 0;
  return card_->refreshWallet(*state) + columns_->refresh(*state);
}

// The first call queues a restyle and later ones return until it has run, so a theme and a
// language change in one go cost a single restyle.
void MyAccountPage::restyleSoon() {
  if (restylePending_) return;
  restylePending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the work, so a change raised during restyle() queues another round
        // instead of being lost.
        restylePending_ = false;
        restyle();
      },
      Qt::QueuedConnection);
}

void MyAccountPage::restyle() {
  header_->restyle();
  card_->restyle();
  columns_->restyle();
  actions_->restyle();
  MineWidgets::fillBackground(this);
  // The columns' restyle() leaves the figures alone; their gain and loss colours are set by the
  // refresh, so it has to follow.
  refreshUnits();
  update();
}

/*
 * Builds the account panel as one column and fills it from the main window's state. Clicks go to
 * the controller, and rebuild announcements lead back to refresh(), which picks either the amounts
 * or the notice. Both stay built and are shown or hidden by login type.
 */
#include "pages/trade/pc/trade_account/trade_account_page.h"

#include "pages/main/frame_coalescer.h"
#include "pages/main/main_logic.h"
#include "pages/main/rebuild_groups.h"
#include "pages/trade/pc/trade_account/trade_account_parts.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"

#include <QVBoxLayout>

TradeAccountPage::TradeAccountPage(QWidget* parent, TradeAccountLogic* logic) : QWidget(parent) {
  setObjectName(QStringLiteral("TradeAccountPage"));
  if (!logic) logic = ControllerRegistry::find<TradeAccountLogic>();
  if (!logic) logic = ControllerRegistry::put(new TradeAccountLogic());
  logic_ = logic;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new TradeAccountRefresh(QDLogic::forward(logic, [](TradeAccountLogic* l) { l->refresh(); }), this);
  column->addWidget(header_);
  information_ = new TradeInformationPage(this);
  column->addWidget(information_);
  column->addSpacing(kGap);
  amounts_ = new TradeAccountShowPage(this);
  column->addWidget(amounts_);
  notice_ = new TradeLoginPage(QDLogic::forward(logic, [](TradeAccountLogic* l) { l->openAccount(); }),
                               QDLogic::forward(logic, [](TradeAccountLogic* l) { l->login(); }), this);
  column->addWidget(notice_);

  // Without a main controller there is nothing to follow: the panel then keeps the look of no
  // account.
  if (MainLogic* main = logic->mainLogic()) {
    frames_ = new FrameCoalescer(
        main, RebuildGroup::kUnitAsset, [this] { refresh(); }, this);
    new FrameCoalescer(
        main, RebuildGroup::kUserAccount, [this] { refresh(); }, this);
  }
  DisplayChanges::onThemeOrLanguage(this, [this] { restyle(); });
  refresh();
}

void TradeAccountPage::refresh() {
  const MainState* main = logic_ ? logic_->state()->mainState : nullptr;
  const StockLogin loginType = main ? main->loginType : kNoStockAccount;
  header_->setLoginType(loginType);
  information_->setState(loginType, main);
  const bool loggedIn = loginType == kStockLoggedIn && main;
  // The assets are read through `main`, so this branch needs it non-null.
  if (loggedIn)
    amounts_->setAssets(main->stockUnitAssetInfoWallet, main->stockUnitAssetInfoHKD, main->stockUnitAssetInfoCNH,
                        main->stockUnitAssetInfoUSD);
  else
    notice_->setLoginType(loginType);
  amounts_->setVisible(loggedIn);
  notice_->setVisible(!loggedIn);
  // The amounts and the notice differ in height, so the panel is sized again after the switch.
  adjustSize();
}

void TradeAccountPage::restyle() {
  header_->restyle();
  notice_->restyle();
  // The account line and the amounts have no restyle() of their own; they take new texts and
  // colours from being set again.
  refresh();
}

/*
 * Shows the receipts' two tabs and keeps both pages built in a stack. A tap goes to the
 * controller, which stores the index and requests an update; refresh() then copies that index to
 * the tab bar and the stack, so the two stay in step.
 */
#include "pages/trade/pc/trade_receipt/receipt_home/receipt_home_page.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_page_parts.h"
#include "pages/trade/pc/trade_receipt/receipt_history/receipt_history_page.h"
#include "pages/trade/pc/trade_receipt/receipt_home/receipt_home_logic.h"
#include "pages/trade/pc/trade_receipt/receipt_trade/receipt_trade_page.h"
#include "pages/trade/pc/trade_tabs.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/style/palette_colors.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

ReceiptHomePage::ReceiptHomePage(QWidget* parent) : QWidget(parent) {
  logic_ = ControllerRegistry::find<ReceiptHomeLogic>();
  if (!logic_) logic_ = ControllerRegistry::put(new ReceiptHomeLogic());
  ReceiptHomeLogic* logic = logic_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setFixedHeight(kTabHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  tabs_ = new QDTabBar(
      TradeTabs::options({QStringLiteral("持仓"), QStringLiteral("历史")}, logic->state()->topIndex, kTabWidth,
                         kTabHeight, QDLogic::forward(logic, [](ReceiptHomeLogic* l, int i) { l->changeTopType(i); })),
      bar);
  row->addWidget(tabs_);
  row->addStretch(1);
  column->addWidget(bar);
  column->addWidget(new TradeRule(Qt::Horizontal, this));
  pages_ = new QStackedWidget(this);
  // The order of adding sets the stack's indexes and must match the tab labels: 0 for the trade
  // page, 1 for the history.
  pages_->addWidget(new ReceiptTradePage(pages_));
  pages_->addWidget(new ReceiptHistoryPage(pages_));
  column->addWidget(pages_, 1);
  connect(logic, &QDLogic::updateRequested, this, [this] { refresh(); });
  DisplayChanges::onTheme(this, [this] {
    TradeTabs::restyle(tabs_);
    restyle();
  });
  restyle();
  // No update signal announces the index the controller already holds, so the stack is brought to
  // it here.
  refresh();
}

void ReceiptHomePage::restyle() {
  // A plain child widget does not fill its background from the palette by itself; without this the
  // colour set below would not show.
  setAutoFillBackground(true);
  PaletteColors::set(this, QPalette::Window, ThemeColors::current().background);
}

ReceiptHomeLogic* ReceiptHomePage::logic() const { return logic_; }

void ReceiptHomePage::refresh() {
  // The controller belongs to the registry and can go before the page, which then keeps its last
  // tab.
  if (!logic_) return;
  const int index = logic_->state()->topIndex;
  tabs_->setSelectedIndex(index);
  pages_->setCurrentIndex(index);
}

#include "pages/trade/pc/trade_page.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_events.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/trade_events.h"
#include "widgets/controls/qd_tab_bar.h"

#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

TradePage::TradePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TradePage"));
  ControllerRegistry::put(new TradeLogic());
  state_ = ControllerRegistry::find<TradeLogic>()->state();
  owner_ = ControllerRegistry::owner();
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
}

void TradePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!pages_) buildLists();
}

void TradePage::buildLists() {
  // The list controllers leave with the route, as if built with the page.
  ControllerRegistry::OwnerScope scope(owner_);
  pages_ = new QStackedWidget(this);
  pages_->addWidget(TradePositionPage::create(pages_));
  pages_->addWidget(TradeOrderListPage::create(pages_));
  buildTabs();
  layout_->addWidget(pages_, 1);
  EventBus& bus = EventBus::instance();
  bus.on<EventNight>(this, [this](const EventNight&) { buildTabs(); });
  bus.on<EventLanguage>(this, [this](const EventLanguage&) { buildTabs(); });
}

void TradePage::buildTabs() {
  const ThemeColors& colors = ThemeColors::current();
  QDTabBarOptions options;
  options.titles = {QStringLiteral("持仓"), QStringLiteral("委托")};
  options.selectedIndex = pages_->currentIndex();
  options.onTap = [this](int index) { changeListType(index); };
  options.textColor = colors.textSecondary;
  options.selectedTextColor = colors.textPrimary;
  options.backgroundColor = colors.background;
  options.selectedBackgroundColor = colors.tabSelected;
  options.dividerColor = colors.divider;
  // The bar reports taps and is made again for the new choice.
  auto* tabs = new QDTabBar(options, this);
  if (tabs_) {
    layout_->replaceWidget(tabs_, tabs);
    tabs_->hide();
    tabs_->deleteLater();
  } else {
    layout_->insertWidget(0, tabs);
  }
  tabs_ = tabs;
}

void TradePage::changeListType(int index) {
  const bool changed = index != pages_->currentIndex();
  pages_->setCurrentIndex(index);
  if (changed) buildTabs();
  EventBus::instance().fire(EventTradePageViewChange(index, state_->algoId));
}

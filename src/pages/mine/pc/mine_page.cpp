/*
 * Lays out the mine page and drives its tabs. A tap goes from the tab bar to the logic, which
 * stores the index and signals back; only then do the bar and the page stack move. The stored
 * index also decides which tab appears when the page is shown, so bar, stack and state agree. Tab
 * pages replace empty slots on demand, while theme and language changes restyle or repaint the
 * existing bar.
 */
#include "pages/mine/pc/mine_page.h"

#include "customers/customer_config_manager.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_page.h"
#include "pages/mine/pc/account/my_account_page.h"
#include "pages/mine/pc/capital_flow/capital_flow_page.h"
#include "pages/mine/pc/finance/finance_apply_page.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_record_page.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/controls/shown_page_stack.h"
#include "widgets/controls/wrapping_row.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Holds colours only, copied from the theme in force at the call; titles and sizes are added by
// the constructor.
QDTabBarOptions tabLook() {
  const MineColors& colors = MineColors::current();
  QDTabBarOptions o;
  o.textColor = colors.text;
  o.selectedTextColor = colors.text;
  o.backgroundColor = colors.background;
  o.selectedBackgroundColor = colors.tabSelected;
  o.dividerColor = colors.divider;
  return o;
}

// The account overview's box: as wide as it is drawn for wherever the row
// has room, narrower only where it has not.
class OverviewBox final : public QWidget {
 public:
  using QWidget::QWidget;
  // The maximum width set by the page doubles as the preferred width: 960 with the USD column, 888
  // without.
  QSize sizeHint() const override { return {maximumWidth(), QWidget::sizeHint().height()}; }
};

}  // namespace

MinePage::MinePage(QWidget* parent) : QWidget(parent) {
  using namespace MineMetrics;
  setObjectName(QStringLiteral("MinePage"));
  ControllerRegistry::put(new MineLogic());
  // The page works with the instance the registry returns and takes its state from there, rather
  // than keeping the pointer from `new`.
  logic_ = ControllerRegistry::find<MineLogic>();
  // Recorded now because tabs are built later, when the current owner may be another one.
  owner_ = ControllerRegistry::owner();
  state_ = logic_->state();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The financing panel goes under the account overview in a window too
  // narrow for both (1024 px): the page scrolls down, not sideways.
  auto* upper = new WrappingRow(kUpperRowHeight, this);
  upper->setObjectName(QStringLiteral("mineUpperRow"));
  overviewBox_ = new OverviewBox(upper);
  overviewBox_->setObjectName(QStringLiteral("overviewBox"));
  const bool showUsd = !CustomerConfigManager::customerConfig().hideUsdAccount();
  overviewBox_->setFixedHeight(kUpperRowHeight);
  // With the USD column the box can shrink from 960 to 940; without it both limits are 888, so its
  // width is fixed.
  overviewBox_->setMinimumWidth(showUsd ? kOverviewLeastWidth : kOverviewWidthNoUsd);
  overviewBox_->setMaximumWidth(showUsd ? kOverviewWidth : kOverviewWidthNoUsd);
  auto* boxRow = new QHBoxLayout(overviewBox_);
  boxRow->setContentsMargins(0, 0, 0, 0);
  boxRow->setSpacing(0);
  account_ = new MyAccountPage(overviewBox_);
  boxRow->addWidget(account_, 1);
  boxRow->addWidget(new MineDivider(Qt::Vertical, overviewBox_));
  upper->addWidget(overviewBox_);
  financeSlot_ = new FinanceApplyPage(upper);
  financeSlot_->setFixedHeight(kUpperRowHeight);
  // Never narrower than its rows (the Apply column was cut at 1024 px).
  financeSlot_->setMinimumWidth(showUsd ? FinanceMetrics::kApplyMinWidthUsd : FinanceMetrics::kApplyMinWidthNoUsd);
  upper->addWidget(financeSlot_, 1);
  column->addWidget(upper);
  column->addWidget(new MineDivider(Qt::Horizontal, this));

  QDTabBarOptions options = tabLook();
  // The order must follow MineState::Tab, as the tapped position is used directly as the tab
  // number.
  options.titles = {QStringLiteral("资金流水"), QStringLiteral("融资申请记录"), QStringLiteral("银行卡")};
  options.selectedIndex = state_->listSelectedType;
  options.itemWidth = kTabWidth;
  options.height = kTabHeight;
  options.fontSize = kTabFontPx;
  options.selectedFontSize = kTabSelectedFontPx;
  options.dividerWidth = kLine;
  options.radius = 0;
  options.showLastDivider = true;
  options.onTap = QDLogic::forward(logic_, [](MineLogic* l, int index) { l->changeListType(index); });
  tabBar_ = new QDTabBar(options, this);
  tabBar_->setObjectName(QStringLiteral("mineTabBar"));
  MineWidgets::fillBackground(this);
  MineWidgets::fillBackground(tabBar_->viewport());
  column->addWidget(tabBar_);
  column->addWidget(new MineDivider(Qt::Horizontal, this));

  pages_ = new ShownPageStack(this);
  // Empty slots keep stack positions equal to tab numbers from the start; a null entry in built_
  // marks a tab whose page does not exist yet.
  for (int i = 0; i < MineState::kTabCount; ++i) {
    pages_->addWidget(new QWidget(pages_));
    built_ << nullptr;
  }
  column->addWidget(pages_, 1);

  connect(logic_, &MineLogic::listTypeChanged, this, [this](int index) {
    tabBar_->setSelectedIndex(index);
    showTab(index);
  });
  DisplayChanges::onTheme(this, [this] { restyleTabs(); });
  // Titles are translated when the strip paints.
  DisplayChanges::onLanguage(this, [this] { tabBar_->strip()->update(); });
}

int MinePage::shownTab() const { return pages_->currentIndex(); }

void MinePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first show builds the selected tab here, not in the constructor; later shows find it in
  // built_ and only select it.
  showTab(state_->listSelectedType);
}

void MinePage::showTab(int index) {
  if (!built_.value(index)) {
    QWidget* page = buildTab(index);
    // The slot is fetched before the insertion, which pushes it to index + 1. For tab 1, [a, slot,
    // b] becomes [a, page, slot, b] and then [a, page, b], so the other tabs keep their positions.
    // removeWidget does not delete the slot, hence deleteLater.
    QWidget* slot = pages_->widget(index);
    pages_->insertWidget(index, page);
    pages_->removeWidget(slot);
    slot->deleteLater();
    built_[index] = page;
  }
  // Comes last because inserting and removing widgets can shift the stack's current index.
  pages_->setCurrentIndex(index);
}

QWidget* MinePage::buildTab(int index) {
  // Lives until the return, so the page constructors below run under the recorded owner, not the
  // one current at the tap.
  ControllerRegistry::OwnerScope scope(owner_);
  switch (index) {
    case MineState::kCapitalFlow: return new CapitalFlowPage(pages_);
    case MineState::kFinanceRecord: return new FinanceRecordPage(pages_);
    default: return new MyBankCardPage(pages_);
  }
}

// The bar and the palettes hold copies of the colours, so both are set again after a theme switch;
// the dividers read theirs when they paint.
void MinePage::restyleTabs() {
  tabBar_->setColors(tabLook());
  MineWidgets::fillBackground(this);
  MineWidgets::fillBackground(tabBar_->viewport());
  update();
}

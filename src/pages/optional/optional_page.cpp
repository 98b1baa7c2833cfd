/*
 * Builds the watchlist page's widgets and wires them to the controller in both directions: pointer
 * and key input goes from the list through `QuoteListInput` to `OptionalLogic`, and the
 * controller's signals come back to reload rows, restyle or scroll. The controller is held by a
 * `QPointer`, as it can go away before the page does. Child widgets are placed in `resizeEvent`,
 * while `paintEvent` draws only the background and the lines between the bands. Both use the same
 * band constants, so the gaps left between the children are where the lines show.
 */
#include "pages/optional/optional_page.h"

#include "common/theme_colors.h"
#include "pages/market/market_columns.h"
#include "pages/market/market_header.h"
#include "pages/market/market_list_view.h"
#include "pages/market/market_metrics.h"
#include "pages/optional/optional_empty_state.h"
#include "pages/optional/optional_table_model.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_choose_market_btn.h"
#include "widgets/market/text_change_animation.h"

#include <QPainter>
#include <QScrollBar>

namespace WatchM = MarketMetrics;

namespace {

// Top of each band of the page, from the top.
constexpr int kTabsDivider = WatchM::kButtonHeight;
// Two dividers separate the tabs from the header, because `paintEvent` draws two lines there, one
// directly below the other in different colours.
constexpr int kWatchHeaderTop = kTabsDivider + 2 * WatchM::kDivider;
constexpr int kWatchListTop = kWatchHeaderTop + WatchM::kHeaderHeight + WatchM::kDivider;

// Leaves `scrolled` and `heightChanged` unset; the constructor adds them, since they need the
// page's own list.
QuoteListInput watchlistInput(OptionalLogic* logic) {
  QuoteListInput in;
  in.pointerDown = QDLogic::forward(logic, [](OptionalLogic* l, QPointF p) { l->onPointerDown(p); });
  in.pointerMove = QDLogic::forward(logic, [](OptionalLogic* l, QPointF p) { l->onPointerMove(p); });
  in.pointerUp = QDLogic::forward(logic, [](OptionalLogic* l, int row) { l->onPointerUp(row); });
  in.keyDown = QDLogic::forward(logic, [](OptionalLogic* l, int key, bool repeat) { l->handleKeyDown(key, repeat); });
  return in;
}

}  // namespace

OptionalPage::OptionalPage(QWidget* parent, OptionalLogic* logic) : QWidget(parent) {
  setObjectName(QStringLiteral("OptionalPage"));
  logic_ = ControllerRegistry::put(logic ? logic : new OptionalLogic());

  // Created first, because the header, the strip and the list each take this bar in their
  // constructors.
  horizontal_ = new QScrollBar(Qt::Horizontal);
  horizontal_->setObjectName(QStringLiteral("watchlistStrip"));
  header_ = new MarketHeader(horizontal_, this);
  strip_ = new MarketStrip(horizontal_, this);
  flash_ = new TextChangeAnimation(this);
  model_ = new OptionalTableModel(logic_, flash_, this);
  QuoteListInput input = watchlistInput(logic_);
  QPointer<OptionalLogic> guarded = logic_;
  // `list_` is still null while the list view is being constructed with these callbacks, so the
  // check turns a call made that early into a no-op. `guarded` does the same once the controller
  // is gone.
  auto geometry = [this, guarded] {
    if (guarded && list_) guarded->setListGeometry(list_->offset(), list_->viewport()->height());
  };
  // Both callbacks have to be in place before `input` is moved into the list view.
  input.scrolled = [geometry](double) { geometry(); };
  input.heightChanged = [geometry](double) { geometry(); };
  list_ = new MarketListView(model_, flash_, horizontal_, std::move(input), this);
  list_->setObjectName(QStringLiteral("watchlistRows"));
  empty_ = new OptionalEmptyState(this);
  header_->setOnTap(
      QDLogic::forward(logic_.data(), [](OptionalLogic* l, int column) { l->sort(MarketColumns::titleKey(column)); }));

  // The number of buttons is fixed here: `refreshTabs` only sets options on existing buttons, so
  // an entry added to `marketBtn` later would get no tab.
  for (int i = 0; i < logic_->state()->marketBtn.size(); ++i) {
    QDChooseMarketOptions options;
    options.size = QSize(WatchM::kButtonWidth, WatchM::kButtonHeight);
    auto* tab = new QDChooseMarketBtn(options, this);
    tab->setObjectName(QStringLiteral("watchlistTab%1").arg(i));
    tabs_.append(tab);
  }
  refreshTabs();
  refreshColumns();
  refreshEmptyState();

  OptionalLogic* l = logic_;
  // A reset can empty or fill the shown tab, so the empty state is decided again after the model
  // reloads. Plain row changes go straight to the model and skip that.
  connect(l, &OptionalLogic::listsReset, this, [this] {
    model_->reload();
    refreshEmptyState();
  });
  connect(l, &OptionalLogic::shownRowsChanged, model_, &OptionalTableModel::rowsChanged);
  connect(l, &OptionalLogic::tabsChanged, this, &OptionalPage::refreshTabs);
  connect(l, &OptionalLogic::scrollRequested, list_, &MarketListView::scrollToOffset);
  connect(l, &OptionalLogic::focusRequested, list_, [this] { list_->setFocus(Qt::OtherFocusReason); });
  connect(l, &OptionalLogic::themeChanged, this, &OptionalPage::restyle);
  connect(l, &OptionalLogic::languageChanged, this, [this] {
    refreshTabs();
    header_->update();
    empty_->refresh();
    model_->forgetTexts();
  });
}

// Asks relative to the page, so the answer also holds while the page itself is hidden, when
// `isVisible` would be false.
bool OptionalPage::showsEmptyState() const { return empty_->isVisibleTo(this); }

// Rebuilds the options of each tab as a whole, which lets selection, theme and language changes
// share this one path. The tap handler captures the index by value, so tab 2 calls
// `onChooseMarket(2)` long after the loop has ended.
void OptionalPage::refreshTabs() {
  if (!logic_) return;
  const ThemeColors& colors = ThemeColors::current();
  const QList<BtnInfo>& infos = logic_->state()->marketBtn;
  for (int i = 0; i < tabs_.size() && i < infos.size(); ++i) {
    const BtnInfo& info = infos[i];
    QDChooseMarketOptions options;
    options.image = QStringLiteral("assets/pc/images/%1.png").arg(info.image);
    options.imageWidth = WatchM::kButtonIconWidth;
    options.title = Texts::tr(info.title);
    options.textColor = colors.textColumnTitle;
    options.selectedTextColor = colors.textPrimary;
    options.isSelected = info.isSelected;
    options.onTap = QDLogic::forward(logic_.data(), [i](OptionalLogic* l) { l->onChooseMarket(i); });
    tabs_[i]->setOptions(std::move(options));
  }
}

void OptionalPage::refreshColumns() {
  header_->setShowLimits(true);
  strip_->setShowLimits(true);
  // The range is the part of the columns that doesn't fit: columns 1500 wide in a viewport of 1100
  // give 0 to 400. When everything fits, `qMax` keeps the range at 0 to 0.
  horizontal_->setRange(0, qMax(0, MarketColumns::totalWidth(true) - list_->viewport()->width()));
  horizontal_->setPageStep(list_->viewport()->width());
}

// Keeps exactly one of the list and the empty state shown. A missing controller counts as empty.
void OptionalPage::refreshEmptyState() {
  const bool empty = !logic_ || logic_->state()->shownCount == 0;
  empty_->setVisible(empty);
  list_->setVisible(!empty);
}

void OptionalPage::restyle() {
  refreshTabs();
  strip_->restyle();
  empty_->refresh();
  update();
  header_->update();
  list_->viewport()->update();
}

void OptionalPage::resizeEvent(QResizeEvent*) {
  for (int i = 0; i < tabs_.size(); ++i) tabs_[i]->move(i * WatchM::kButtonWidth, 0);
  header_->setGeometry(0, kWatchHeaderTop, width(), WatchM::kHeaderHeight);
  const int stripTop = height() - WatchM::kStripHeight;
  // On a page too short for the bands above and the strip below, the height becomes 0 instead of
  // negative. The list and the empty state share this rectangle, as they replace each other.
  const QRect rows(0, kWatchListTop, width(), qMax(0, stripTop - kWatchListTop));
  list_->setGeometry(rows);
  empty_->setGeometry(rows);
  strip_->setGeometry(0, stripTop, width(), WatchM::kStripHeight);
  // Comes after the list's new geometry, because the bar's range and page step are read from the
  // width of the list's viewport.
  refreshColumns();
}

void OptionalPage::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.fillRect(rect(), colors.background);
  painter.fillRect(QRect(0, kTabsDivider, width(), WatchM::kDivider), colors.tabSelected);
  painter.fillRect(QRect(0, kTabsDivider + WatchM::kDivider, width(), WatchM::kDivider), colors.rowBorder);
  // Fills the gap of one divider between the bottom of the header and `kWatchListTop`.
  painter.fillRect(QRect(0, kWatchHeaderTop + WatchM::kHeaderHeight, width(), WatchM::kDivider), colors.rowBorder);
}

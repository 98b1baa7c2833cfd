/*
 * Lays out the lending-pool page from top to bottom: notice, refresh row, table. Clicks are
 * forwarded to the controller, whose changed rows reach the table through the model and whose sort
 * state reaches the header by signal. Theme and language changes are applied to the existing
 * widgets by restyle and retitle, so nothing is rebuilt. Both touch widgets of all three parts and
 * may run only after those are built.
 */
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_page.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/list_table/flex_columns.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_model.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/controls/btn_info.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/style/palette_colors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace LM = TradeListMetrics;

namespace {

// With the 4 px margins above and below, 18 px of the minimum height are left for a single line of
// text.
constexpr int kNoticeHeight = 26;  // one line; the bar grows for a line more
constexpr int kNoticeLeading = 20;
constexpr int kNoticeWrappedMargin = 4;  // above and below a notice of two lines
constexpr int kNoticeFontPx = 12;
constexpr int kRefreshRowHeight = 45;
constexpr int kRefreshTrailing = 10;
constexpr int kPoolHeaderHeight = 32;

}  // namespace

TradePoolPage* TradePoolPage::create(QWidget* parent) {
  // An already registered controller is reused, so a page built again shows the rows and sort it
  // already holds.
  auto* logic = ControllerRegistry::find<TradePoolLogic>();
  if (!logic) logic = ControllerRegistry::put(new TradePoolLogic());
  return new TradePoolPage(logic, parent);
}

// Descending comes first in the sort cycle and takes the first mark, ascending the second; any
// other value falls back to the unsorted mark.
QString TradePoolPage::getCodeSortImage(int codeSort) {
  switch (codeSort) {
    case TradePoolState::kDescending: return LM::kSortFirst;
    case TradePoolState::kAscending: return LM::kSortSecond;
    default: return LM::kSortDefault;
  }
}

TradePoolPage::TradePoolPage(TradePoolLogic* logic, QWidget* parent) : QWidget(parent), logic_(logic) {
  setObjectName(QStringLiteral("TradePoolPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildNotice());
  column->addWidget(buildRefreshRow());
  // Creates table_, which the next line puts into the layout; the stretch of 1 gives it the height
  // the two bars leave over.
  buildTable();
  column->addWidget(table_, 1);
  // Registered last, because the callbacks dereference the notice, both bars, the refresh button
  // and the table.
  DisplayChanges::onTheme(this, [this] { restyle(); });
  DisplayChanges::onLanguage(this, [this] { retitle(); });
  // Colours are set only here and on a theme change, whereas the notice and the button get their
  // texts while they are built.
  restyle();
}

QWidget* TradePoolPage::buildNotice() {
  noticeBar_ = new QWidget(this);
  noticeBar_->setObjectName(QStringLiteral("poolNoticeBar"));
  noticeBar_->setMinimumHeight(kNoticeHeight);
  noticeBar_->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(noticeBar_);
  row->setContentsMargins(kNoticeLeading, kNoticeWrappedMargin, kNoticeLeading, kNoticeWrappedMargin);
  notice_ = new QLabel(noticeBar_);
  notice_->setObjectName(QStringLiteral("poolNotice"));
  notice_->setTextFormat(Qt::PlainText);
  // The notice states a rule: the English line, longer than the page at
  // 1024 px, takes a second line rather than losing its end.
  notice_->setWordWrap(true);
  // Ignoring the width hint keeps a long notice from forcing the page wider; the label takes the
  // width it is given and wraps within it.
  notice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  notice_->setText(Texts::tr(QStringLiteral("以下券池为融券可卖量，不包含自己融资持仓的可卖出数量")));
  QFont font = notice_->font();
  font.setPixelSize(kNoticeFontPx);
  notice_->setFont(font);
  PaletteColors::set(notice_, QPalette::WindowText, QColor::fromRgba(FixedColors::kNoticeText));
  row->addWidget(notice_, 1);
  return noticeBar_;
}

QWidget* TradePoolPage::buildRefreshRow() {
  auto* bar = new QWidget(this);
  refreshBar_ = bar;
  bar->setFixedHeight(kRefreshRowHeight);
  // The bar paints its own background, in the palette colour that restyle sets.
  bar->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, kRefreshTrailing, 0);
  // The stretch pushes the button to the right edge.
  row->addStretch(1);
  refresh_ = new QDIconButton(ListTopBar::refreshInfo(), bar);
  refresh_->setObjectName(QStringLiteral("poolRefresh"));
  refresh_->setFixedSize(LM::kRefreshWidth, LM::kRefreshWidth);
  connect(refresh_, &QAbstractButton::clicked, this,
          QDLogic::forward(logic_.data(), [](TradePoolLogic* l) { l->getPoolList(); }));
  row->addWidget(refresh_);
  return bar;
}

void TradePoolPage::buildTable() {
  table_ = new ListTableView(this);
  table_->setObjectName(QStringLiteral("poolTable"));
  model_ = new TradePoolModel(logic_, this);
  table_->setModel(model_);
  table_->horizontalHeader()->setFixedHeight(kPoolHeaderHeight);
  SortHeaderView* header = table_->sortHeader();
  // Taken from the state because a reused controller may already be sorted; codeSortChanged only
  // reports later changes.
  header->setSortType(logic_ ? logic_->state()->codeSort : 0);
  // Only the code title sorts. The two states given here are the values that codeSortChanged later
  // passes to setSortType.
  header->setSortable(TradePoolModel::kCode, TradePoolState::kDescending, TradePoolState::kAscending,
                      QDLogic::forward(logic_.data(), [](TradePoolLogic* l) { l->sortCode(); }));
  table_->onRowTapped = QDLogic::forward(logic_.data(), [](TradePoolLogic* l, int row) { l->onPoolClick(row); });
  QList<FlexColumns::Width> widths;
  // The shares add up to 14, of which the validity column, with its two dates, has 4 and each
  // other column 2.
  for (int share : TradePoolModel::kShares) widths.append({share, 0});
  FlexColumns::install(table_, widths);
  if (logic_) connect(logic_, &TradePoolLogic::codeSortChanged, header, &SortHeaderView::setSortType);
}

void TradePoolPage::restyle() {
  PaletteColors::set(noticeBar_, QPalette::Window, ThemeColors::current().surface);
  PaletteColors::set(refreshBar_, QPalette::Window, ThemeColors::current().background);
  table_->restyle();
}

// Sets again the texts that were translated at build time; the controller's rows are not touched.
void TradePoolPage::retitle() {
  notice_->setText(Texts::tr(QStringLiteral("以下券池为融券可卖量，不包含自己融资持仓的可卖出数量")));
  refresh_->setBtnInfo(ListTopBar::refreshInfo());
  table_->retitle();
}

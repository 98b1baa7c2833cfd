#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_page.h"

#include "pages/trade/pc/trade_stock/list_table/flex_columns.h"
#include "pages/trade/pc/trade_stock/list_table/list_cell_delegate.h"
#include "pages/trade/pc/trade_stock/list_table/list_page_frame.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/algo_link_delegate.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_model.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/style/sideways_scroll.h"

#include <QFontMetricsF>
#include <QHeaderView>

#include <algorithm>

using AL = TradeAlgorithmLogic;

namespace {

constexpr int kAlgorithmHeaderHeight = 32;
// Rows whose cells set the columns' least widths; a longer list's later rows
// are cut where they are wider (whole on hover).
constexpr int kMeasuredRows = 200;

}  // namespace

TradeAlgorithmPage* TradeAlgorithmPage::create(QWidget* parent) {
  auto* logic = ControllerRegistry::find<TradeAlgorithmLogic>();
  if (!logic) logic = ControllerRegistry::put(new TradeAlgorithmLogic());
  return new TradeAlgorithmPage(logic, parent);
}

TradeAlgorithmPage::TradeAlgorithmPage(TradeAlgorithmLogic* logic, QWidget* parent) : QWidget(parent), logic_(logic) {
  setObjectName(QStringLiteral("TradeAlgorithmPage"));
  const int chosen = logic_ ? logic_->state()->algoType : 0;
  // Only "全部" is a text key; the algorithm names stand as they are.
  bar_ = new ListTopBar(
      {QStringLiteral("全部"), QStringLiteral("TWAP"), QStringLiteral("VWAP"), QStringLiteral("Trigger")}, chosen,
      QDLogic::forward(logic, [](AL* l, int type) { l->changeOrderListType(type); }),
      QDLogic::forward(logic, [](AL* l) { l->refreshList(); }), this);
  bar_->moveRefreshToEnd();
  buildTable();
  ListPageFrame::assemble(this, bar_, table_);
  DisplayChanges::onLanguage(this, [this] {
    links_->forgetLayouts();
    fitColumns();
  });
  if (logic_) {
    connect(logic_, &AL::algoTypeChanged, bar_, &ListTopBar::setChosen);
    connect(logic_, &AL::focusRequested, table_, [this] { table_->setFocus(Qt::OtherFocusReason); });
    connect(logic_, &AL::scrollRequested, table_, &ListTableView::scrollToRow);
  }
}

void TradeAlgorithmPage::buildTable() {
  table_ = new ListTableView(this);
  table_->setObjectName(QStringLiteral("algorithmTable"));
  model_ = new TradeAlgorithmModel(logic_, this);
  table_->setModel(model_);
  table_->horizontalHeader()->setFixedHeight(kAlgorithmHeaderHeight);
  table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  links_ = new AlgoLinkDelegate(table_);
  table_->setItemDelegateForColumn(TradeAlgorithmModel::kActions, links_);
  table_->onKeyUp = QDLogic::forward(logic_.data(), [](AL* l) { l->keyBoardUp(); });
  table_->onKeyDown = QDLogic::forward(logic_.data(), [](AL* l) { l->keyBoardDown(); });
  table_->onRowTapped = QDLogic::forward(logic_.data(), [](AL* l, int row) { l->onPositionClick(row); });
  table_->onCellTapped = [this](const QModelIndex& index, const QPoint& pos) { return tapCell(index, pos); };
  // Each column at the least width its values need: a narrow page scrolls the rows sideways.
  SidewaysScroll::mark(table_);
  columns_ = FlexColumns::install(table_, {});
  fitColumns();
  connect(model_, &QAbstractItemModel::modelReset, this, &TradeAlgorithmPage::fitColumns);
}

void TradeAlgorithmPage::fitColumns() {
  QList<FlexColumns::Width> widths;
  const bool chinese = Texts::isChineseLocale();
  const int rows = std::min(model_->rowCount(), kMeasuredRows);
  table_->ensurePolished();  // cells are drawn in the font its style gives it
  const QFontMetricsF cells(ListCellDelegate::cellFont(table_->font()));
  for (int column = 0; column < TradeAlgorithmModel::kColumnCount; ++column) {
    const int share = TradeAlgorithmModel::shareOf(column, chinese);
    // The action links stay inside their cell however narrow the page (it
    // scrolls sideways then); so do the other cells: at 1024 px the shares
    // cut the times, prices and names to "2026-…".
    int least = 0;
    if (column == TradeAlgorithmModel::kActions) {
      least = AlgoLinkDelegate::minimumWidth(table_->font(), logic_ && logic_->hidesStops());
    } else {
      for (int row = 0; row < rows; ++row)
        least = std::max(least, ListCellDelegate::wholeWidth(model_->index(row, column).data().toString(), cells));
    }
    widths.append({share, share == 0 ? TradeAlgorithmModel::kProgressWidth : 0, least});
  }
  columns_->setWidths(widths);
}

bool TradeAlgorithmPage::tapCell(const QModelIndex& index, const QPoint& pos) {
  if (index.column() != TradeAlgorithmModel::kActions || !logic_ || logic_->isClosed()) return false;
  const int kind = links_->linkAt(index, table_->visualRect(index), pos, table_->font());
  if (kind < 0) return false;
  logic_->onLink(index.row(), AL::Link(kind));
  return true;
}

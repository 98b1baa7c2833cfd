/*
 * Builds the positions page and joins it to its controller in both directions. Tabs, buttons,
 * column titles, arrow keys and row taps are forwarded as controller calls; the results return as
 * signals that set the chosen tab, the sort mark, the focus and the scroll position. listChanged
 * reaches both the model, which resets its rows, and the page, which shows or hides the order
 * buttons. Each model reset in turn sizes the columns again.
 */
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"

#include "pages/main/main_logic.h"
#include "pages/trade/pc/trade_stock/list_table/list_page_frame.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_model.h"
#include "router/controller_registry.h"

#include <QHeaderView>
#include <QPushButton>

#include <iterator>

using PL = TradePositionLogic;

// The controller and the page both look up MainLogic in the registry, so it has to be registered
// before this call for them to find it.
TradePositionPage* TradePositionPage::create(QWidget* parent) {
  auto* logic = ControllerRegistry::put(new TradePositionLogic());
  return new TradePositionPage(logic, ControllerRegistry::find<MainLogic>(), parent);
}

TradePositionPage::TradePositionPage(TradePositionLogic* logic, MainLogic* main, QWidget* parent)
    : QWidget(parent), logic_(logic) {
  setObjectName(QStringLiteral("TradePositionPage"));
  const int chosen = logic_ ? logic_->state()->positionListType : 0;
  // The tab index is passed on as the list type, so the tabs must keep the order of ListType: 0
  // all, 1 Hong Kong, 2 Shanghai and Shenzhen.
  bar_ = new ListTopBar({QStringLiteral("全部"), QStringLiteral("港股"), QStringLiteral("沪深")}, chosen,
                        QDLogic::forward(logic, [](PL* l, int tab) { l->changePositionListType(tab); }),
                        QDLogic::forward(logic, [](PL* l) { l->refreshList(); }), this);
  close_ = bar_->addAction(QStringLiteral("平仓"), QDLogic::forward(logic, [](PL* l) { l->closePosition(); }));
  closeAll_ =
      bar_->addAction(QStringLiteral("全部平仓"), QDLogic::forward(logic, [](PL* l) { l->closeAllPosition(); }));
  // Must come before the connections below, which use table_ and its header. With a null
  // controller the page is still built, but without those connections.
  buildTable(main);
  ListPageFrame::assemble(this, bar_, table_);
  if (logic_) {
    connect(logic_, &PL::positionListTypeChanged, bar_, &ListTopBar::setChosen);
    connect(logic_, &PL::sortTypeChanged, table_->sortHeader(), &SortHeaderView::setSortType);
    connect(logic_, &PL::focusRequested, table_, [this] { table_->setFocus(Qt::OtherFocusReason); });
    connect(logic_, &PL::scrollRequested, table_, &ListTableView::scrollToRow);
    connect(logic_, &PL::listChanged, this, &TradePositionPage::applyOrganType);
  }
  // The list may have been filtered before this page connected, so the buttons are set once here;
  // later each listChanged checks the user type again.
  applyOrganType();
}

void TradePositionPage::buildTable(MainLogic* main) {
  table_ = new ListTableView(this);
  table_->setObjectName(QStringLiteral("positionsTable"));
  model_ = new TradePositionModel(logic_, main, this);
  table_->setModel(model_);
  // The model's first reset happened in its constructor, before modelReset could be connected, so
  // the first sizing is done by hand.
  sizeColumns();
  connect(model_, &QAbstractItemModel::modelReset, this, &TradePositionPage::sizeColumns);
  SortHeaderView* header = table_->sortHeader();
  header->setSortType(logic_ ? logic_->state()->sortType : 0);
  using Col = TradePositionModel;
  // Each sortable title gets its own up and down types, and its click runs the method that cycles
  // the same pair. A mismatch would make the header mark a column other than the sorted one.
  header->setSortable(Col::kCode, PL::kCodeUp, PL::kCodeDown,
                      QDLogic::forward(logic_.data(), [](PL* l) { l->sortCode(); }));
  header->setSortable(Col::kPrice, PL::kPriceUp, PL::kPriceDown,
                      QDLogic::forward(logic_.data(), [](PL* l) { l->sortPrice(); }));
  header->setSortable(Col::kHoldYk, PL::kHoldYkUp, PL::kHoldYkDown,
                      QDLogic::forward(logic_.data(), [](PL* l) { l->sortHoldYk(); }));
  header->setSortable(Col::kTodayYk, PL::kTodayYkUp, PL::kTodayYkDown,
                      QDLogic::forward(logic_.data(), [](PL* l) { l->sortTodayYk(); }));
  header->setSortable(Col::kValue, PL::kValueUp, PL::kValueDown,
                      QDLogic::forward(logic_.data(), [](PL* l) { l->sortTotalValue(); }));
  table_->onKeyUp = QDLogic::forward(logic_.data(), [](PL* l) { l->keyBoardUp(); });
  table_->onKeyDown = QDLogic::forward(logic_.data(), [](PL* l) { l->keyBoardDown(); });
  // A tap beyond the current list is ignored. Taps go straight to onPositionClick and so do not
  // scroll, unlike the arrow keys, which move the chosen row to the top.
  table_->onRowTapped = QDLogic::forward(logic_.data(), [](PL* l, int row) {
    if (row < l->state()->positionList.size()) l->onPositionClick(l->state()->positionList[row]);
  });
}

// Runs after every reset because the operator column can come or go. The smaller of the two counts
// keeps the loop inside the width table, and the last column shown takes the remaining space
// whatever its listed width.
void TradePositionPage::sizeColumns() {
  const int columns = qMin(model_->columnCount(), int(std::size(TradeListMetrics::kPositionColumnWidths)));
  for (int column = 0; column < columns; ++column)
    table_->horizontalHeader()->resizeSection(column, TradeListMetrics::kPositionColumnWidths[column]);
  table_->horizontalHeader()->setStretchLastSection(true);
}

// Without a controller the buttons stay visible.
void TradePositionPage::applyOrganType() {
  const bool hidden = logic_ && logic_->hidesOrderActions();
  close_->setVisible(!hidden);
  closeAll_->setVisible(!hidden);
}

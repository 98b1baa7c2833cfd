/*
 * Builds the orders page: a bar with status tabs, refresh and a cancel button above a sortable
 * table. Clicks go to the controller through forwarded handlers, and the controller's signals come
 * back to the bar, the table and the cancel button. The controller is held weakly and tested
 * before each direct use, so the page can be built without one. Bar and table have to exist before
 * those signals are connected to them.
 */
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_page.h"

#include "pages/main/main_logic.h"
#include "pages/trade/pc/trade_stock/list_table/list_page_frame.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_logic.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_model.h"
#include "router/controller_registry.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>

using OL = TradeOrderListLogic;
namespace LM = TradeListMetrics;

TradeOrderListPage* TradeOrderListPage::create(QWidget* parent) {
  // Registered before the page is built, because the page reads the chosen tab and the sort state
  // while it is being constructed.
  auto* logic = ControllerRegistry::put(new TradeOrderListLogic());
  return new TradeOrderListPage(logic, ControllerRegistry::find<MainLogic>(), parent);
}

TradeOrderListPage::TradeOrderListPage(TradeOrderListLogic* logic, MainLogic* main, QWidget* parent)
    : QWidget(parent), logic_(logic) {
  setObjectName(QStringLiteral("TradeOrderListPage"));
  const int chosen = logic_ ? logic_->state()->orderListType : 0;
  bar_ = new ListTopBar(
      {QStringLiteral("全部"), QStringLiteral("待成交"), QStringLiteral("已成交"), QStringLiteral("已撤销")}, chosen,
      QDLogic::forward(logic, [](OL* l, int tab) { l->changeOrderListType(tab); }),
      QDLogic::forward(logic, [](OL* l) { l->refreshList(); }), this);
  cancel_ = bar_->addAction(QStringLiteral("撤单"), QDLogic::forward(logic, [](OL* l) { l->cancelOrders(); }));
  buildTable(main);
  ListPageFrame::assemble(this, bar_, table_);
  // Has to follow buildTable, since the sort and focus connections use the table and its header.
  if (logic_) {
    connect(logic_, &OL::orderListTypeChanged, bar_, &ListTopBar::setChosen);
    connect(logic_, &OL::sortTypeChanged, table_->sortHeader(), &SortHeaderView::setSortType);
    connect(logic_, &OL::focusRequested, table_, [this] { table_->setFocus(Qt::OtherFocusReason); });
    connect(logic_, &OL::listChanged, this, &TradeOrderListPage::applyOrganType);
  }
  // Sets the button once by hand, so that it is right before the first listChanged arrives.
  applyOrganType();
}

void TradeOrderListPage::buildTable(MainLogic* main) {
  table_ = new ListTableView(this);
  table_->setObjectName(QStringLiteral("ordersTable"));
  model_ = new TradeOrderListModel(logic_, main, this);
  table_->setModel(model_);
  // A reload keeps where the user had scrolled to.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    keptScroll_ = QPoint(table_->horizontalScrollBar()->value(), table_->verticalScrollBar()->value());
  });
  // Connected after setModel, so the view's own reset handling runs before this slot. Widths are
  // restored first because they decide how far the table can scroll sideways; setValue then clamps
  // an offset that a shorter list no longer reaches.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    sizeColumns();
    table_->horizontalScrollBar()->setValue(keptScroll_.x());
    table_->verticalScrollBar()->setValue(keptScroll_.y());
  });
  SortHeaderView* header = table_->sortHeader();
  // The header starts from the controller's current sort; later changes reach it through
  // sortTypeChanged.
  header->setSortType(logic_ ? logic_->state()->sortType : 0);
  using Col = TradeOrderListModel;
  header->setSortable(Col::kCode, OL::kCodeUp, OL::kCodeDown,
                      QDLogic::forward(logic_.data(), [](OL* l) { l->sortCode(); }));
  header->setSortable(Col::kStatus, OL::kStatusUp, OL::kStatusDown,
                      QDLogic::forward(logic_.data(), [](OL* l) { l->sortOrderStatus(); }));
  header->setSortable(Col::kPrice, OL::kPriceUp, OL::kPriceDown,
                      QDLogic::forward(logic_.data(), [](OL* l) { l->sortOrderPrice(); }));
  header->setSortable(Col::kAmount, OL::kAmountUp, OL::kAmountDown,
                      QDLogic::forward(logic_.data(), [](OL* l) { l->sortOrderAmount(); }));
  header->setAction(Col::kCheck, QDLogic::forward(logic_.data(), [](OL* l) { l->onChooseAll(); }));
  table_->onRowTapped = QDLogic::forward(logic_.data(), [](OL* l, int row) { l->onOrderChoose(row); });
  sizeColumns();
}

void TradeOrderListPage::sizeColumns() {
  // Walks the model's own count, not the enum: that count starts at kOperator (14), which sizes
  // columns 0 to 13 and leaves the operator column out unless the model counts it.
  for (int column = 0; column < model_->columnCount(); ++column) {
    int width = LM::kOrderColumnWidth;
    if (column == TradeOrderListModel::kCheck) width = LM::kCheckColumnWidth;
    if (column == TradeOrderListModel::kOrderDate || column == TradeOrderListModel::kModifyTime)
      width = LM::kOrderTimeColumnWidth;
    table_->horizontalHeader()->resizeSection(column, width);
  }
}

// Without a controller the button stays visible.
void TradeOrderListPage::applyOrganType() { cancel_->setVisible(!(logic_ && logic_->hidesOrderActions())); }

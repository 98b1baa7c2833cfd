#include "pages/trade/pc/trade_stock/trade_history/history_list_page.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_history/history_lists.h"
#include "pages/trade/pc/trade_stock/trade_history/history_models.h"
#include "router/controller_registry.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/sideways_scroll.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kHistoryHeaderHeight = 32;
constexpr int kHistoryDividerHeight = 1;  // the thinnest line a pixel grid draws

}  // namespace

namespace {

// The registered controller of the list (registered, and so started, on
// the first build) and a page over it.
template <class Logic, class Model>
HistoryListPage* historyPageOf(bool closingDivider, QWidget* parent) {
  auto* logic = ControllerRegistry::find<Logic>();
  if (!logic) logic = ControllerRegistry::put(new Logic());
  return new HistoryListPage(new Model(logic), closingDivider, parent);
}

}  // namespace

HistoryListPage* HistoryListPage::create(int index, QWidget* parent) {
  switch (index) {
    case OrderHzRecordLogic::kIndex: return historyPageOf<OrderHzRecordLogic, OrderHzRecordModel>(true, parent);
    case OrderRecordHistoryLogic::kIndex:
      return historyPageOf<OrderRecordHistoryLogic, OrderRecordHistoryModel>(true, parent);
    default: return historyPageOf<OrderDealHistoryLogic, OrderDealHistoryModel>(false, parent);
  }
}

HistoryListPage::HistoryListPage(HistoryTableModel* model, bool closingDivider, QWidget* parent)
    : QWidget(parent), model_(model), table_(new ListTableView(this)) {
  setObjectName(QStringLiteral("HistoryListPage"));
  model_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto divider = [this] {
    auto* line = new QWidget(this);
    line->setFixedHeight(kHistoryDividerHeight);
    line->setAutoFillBackground(true);
    dividers_ << line;
    return line;
  };
  column->addWidget(divider());
  table_->setModel(model_);
  table_->horizontalHeader()->setFixedHeight(kHistoryHeaderHeight);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->horizontalHeader()->setMinimumSectionSize(0);
  table_->setFocusPolicy(Qt::NoFocus);
  // Its columns at the least width their values need scroll by however little.
  SidewaysScroll::mark(table_);
  column->addWidget(table_, 1);
  if (closingDivider) column->addWidget(divider());
  connect(model_, &QAbstractItemModel::modelReset, this, &HistoryListPage::sizeColumns);
  table_->viewport()->installEventFilter(this);
  DisplayChanges::onTheme(this, [this] { restyle(); });
  DisplayChanges::onLanguage(this, [this] {
    table_->retitle();
    sizeColumns();
  });
  sizeColumns();
  restyle();
}

bool HistoryListPage::eventFilter(QObject* watched, QEvent* event) {
  // The shares split the rows' own width, known once the viewport has its size.
  if (watched == table_->viewport() && event->type() == QEvent::Resize) sizeColumns();
  return QWidget::eventFilter(watched, event);
}

void HistoryListPage::sizeColumns() {
  const QList<HistoryColumn>& columns = model_->columns();
  const int available = table_->viewport()->width();
  // No column narrower than its title (English titles are longer) or the
  // value it shows whole; the table scrolls sideways when they take more
  // than its width.
  QFont font = table_->font();
  font.setPixelSize(TradeListMetrics::kFontSize);
  const QFontMetrics metrics(font);
  QList<int> minimums;
  for (int i = 0; i < columns.size(); ++i) {
    const int value = columns[i].widest.isEmpty()
                          ? 0
                          : metrics.horizontalAdvance(columns[i].widest) + 2 * TradeListMetrics::kCellInset + 2;
    minimums << std::max(table_->sortHeader()->titleWidth(i), value);
  }
  const QList<int> widths = HistoryColumns::widths(columns, available, minimums);
  for (int i = 0; i < widths.size(); ++i) table_->horizontalHeader()->resizeSection(i, widths[i]);
}

void HistoryListPage::restyle() {
  const ThemeColors& colors = ThemeColors::current();
  for (QWidget* line : dividers_) {
    PaletteColors::set(line, QPalette::Window, colors.divider);
  }
  table_->restyle();
}

/*
 * Shows the figures of each currency in a three by three grid. The constructor builds the columns
 * once, and after that refresh() writes values and value colours while restyle() writes titles,
 * labels and tooltips, so a theme switch needs both. Currencies and cells are known by position
 * alone: the title table and the unit list share one order, and so do `kCells` and the cases of
 * cellFigure().
 */
#include "pages/mine/pc/account/my_title_show_page.h"

#include "pages/main/main_state.h"
#include "pages/mine/pc/account/account_figures.h"
#include "pages/mine/pc/account/shrink_to_fit_label.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Both fields are source texts that serve as translation keys; restyle() looks them up again on
// each switch.
struct CellEntry {
  const char* labelKey;
  const char* tooltipKey;
};

// Row-major, three cells a row.
constexpr CellEntry kCells[MyTitleShowPage::kCellsPerColumn] = {
    {"当前本金", "等同净资产"},
    {"可用本金", "当前本金-维持保证金"},
    {"持仓市值", "所有持仓股票的市值之和"},
    {"维持保证金", "所有股票的维持保证金之和，一只股票的维持保证金=该股票市值 * 该股票保证金比例"},
    {"持仓盈亏", "剩余持仓的未实现盈亏部分，不含交易费用"},
    {"今日盈亏", "今日的当前本金与昨日的差，包含今日整体的盈亏情况"},
    {"总盈亏", "包含所有的盈亏部分，涵盖实现盈亏（已确认）和未实现盈亏（未确认，仅供估值）"},
    {"净入金", "总入金-总出金"},
    {"净转入", "机构内转净转入+换汇净换入"},
};

// The index is the currency number, in the same order as `units` in refresh(). USD must stay last,
// since leaving it out just shortens the count to 2.
constexpr const char* kTitles[] = {"HKD币种", "CNH币种", "USD币种"};

// The text and colour of cell `cell` of `unit`.
std::pair<QString, QColor> cellFigure(const UnitAssetInfo& unit, int cell, const MineColors& colors) {
  // The colour follows the sign that signedAmount() reports and not `value` itself; a sign that is
  // neither gain nor loss keeps the plain text colour.
  const auto signedFigure = [&colors](double value) {
    const AccountFigures::Signed s = AccountFigures::signedAmount(value);
    const QColor color = s.sign == AccountFigures::Sign::kGain   ? colors.gain
                         : s.sign == AccountFigures::Sign::kLoss ? colors.overviewLoss
                                                                 : colors.text;
    return std::pair{s.text, color};
  };
  // The numbers are positions in `kCells`, so cell 4 is the fifth label and shows `holdyk`. Moving
  // a label means moving its case as well.
  switch (cell) {
    case 0: return {AccountFigures::amount(unit.currentCash), colors.highlight};
    case 1: return {AccountFigures::amount(unit.fycash), colors.text};
    case 2: return {AccountFigures::amount(unit.totalValue), colors.text};
    case 3: return {AccountFigures::margin(unit), colors.text};
    case 4: return signedFigure(unit.holdyk);
    case 5: return signedFigure(unit.todayyk);
    case 6: return signedFigure(unit.totalyk);
    case 7: return {AccountFigures::amount(unit.netIncome), colors.text};
    // This stands for cell 8, the last one; a tenth cell without its own case would repeat this
    // figure.
    default: return {AccountFigures::amount(unit.totalTransfercash), colors.text};
  }
}

}  // namespace

MyTitleShowPage::MyTitleShowPage(bool showUsd, QWidget* parent) : QWidget(parent) {
  using namespace MineMetrics;
  const int side = showUsd ? kColumnsSide : kColumnsSideNoUsd;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(side, kColumnsTop, side, 0);
  row->setSpacing(0);
  const int count = showUsd ? 3 : 2;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      row->addWidget(new MineDivider(Qt::Vertical, this));
      // The divider sits directly after the column before it, and the gap behind it equals the
      // outer margin.
      row->addSpacing(side);
    }
    row->addWidget(buildColumn(i), 1);
  }
  // Fills the titles and labels only; the values stay empty until the first refresh().
  restyle();
}

QWidget* MyTitleShowPage::buildColumn(int currency) {
  using namespace MineMetrics;
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, kColumnBottom);
  column->setSpacing(0);
  Column c;
  c.title = MineWidgets::label(QString(), kColumnTitlePx, QColor(), box, true);
  // The key is kept on the label because its text becomes a translation, which couldn't be looked
  // up again after a language switch.
  c.title->setProperty("textKey", QString::fromUtf8(kTitles[currency]));
  column->addWidget(c.title);
  column->addSpacing(kColumnTitleGap);
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(kCellGap);
  grid->setVerticalSpacing(0);
  for (int cell = 0; cell < kCellsPerColumn; ++cell) {
    auto* holder = new QWidget(box);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(kCellLabelGap);
    QLabel* label = MineWidgets::label(QString(), kCellLabelPx, QColor(), holder);
    label->setWordWrap(true);  // long translations take a second line
    stack->addWidget(label);
    // Every figure shrinks to its cell: a signed amount ("+1,071,420.00") would
    // run into the next cell.
    auto* value = new ShrinkToFitLabel(kCellValuePx, holder);
    stack->addWidget(value);
    // Label and value at the top of their cell, whatever the row's height.
    stack->addStretch(1);
    // Cell 5, for example, lands in row 5 / 3 = 1 and column 5 % 3 = 2, the right end of the
    // middle row.
    grid->addWidget(holder, cell / 3, cell % 3);
    c.labels << label;
    c.values << value;
  }
  // Equal stretch divides the width into thirds, whichever figures are long.
  for (int i = 0; i < 3; ++i) grid->setColumnStretch(i, 1);
  column->addLayout(grid, 1);
  // The list holds bare pointers; the widgets belong to `box` through Qt's parent chain.
  columns_ << c;
  return box;
}

int MyTitleShowPage::refresh(const MainState& state) {
  const UnitAssetInfo* units[] = {&state.stockUnitAssetInfoHKD, &state.stockUnitAssetInfoCNH,
                                  &state.stockUnitAssetInfoUSD};
  const MineColors& colors = MineColors::current();
  int changed = 0;
  // Only built columns are walked, so without USD the third unit isn't read. Two new texts in HKD
  // and one in CNH give 3.
  for (int i = 0; i < columns_.size(); ++i) changed += refreshColumn(columns_[i], *units[i], colors);
  return changed;
}

int MyTitleShowPage::refreshColumn(Column& column, const UnitAssetInfo& unit, const MineColors& colors) {
  int changed = 0;
  for (int cell = 0; cell < kCellsPerColumn; ++cell) {
    const auto [text, color] = cellFigure(unit, cell, colors);
    ShrinkToFitLabel* value = column.values[cell];
    changed += value->setText(text) ? 1 : 0;
    // Set even when the text is the same, because a theme switch changes the colour alone; it
    // doesn't add to the count.
    value->setColor(color);
  }
  return changed;
}

// The value colours aren't touched here, so the caller has to run refresh() afterwards, as
// MyAccountPage::restyle() does.
void MyTitleShowPage::restyle() {
  const MineColors& colors = MineColors::current();
  for (Column& column : columns_) {
    column.title->setText(Texts::tr(column.title->property("textKey").toString()));
    MineWidgets::setColor(column.title, colors.text);
    for (int cell = 0; cell < kCellsPerColumn; ++cell) {
      column.labels[cell]->setText(Texts::tr(QString::fromUtf8(kCells[cell].labelKey)));
      column.labels[cell]->setToolTip(Texts::tr(QString::fromUtf8(kCells[cell].tooltipKey)));
      MineWidgets::setColor(column.labels[cell], colors.label);
    }
  }
}

// These lookups don't check their indexes: `column` must be below columnCount() and `cell` from 0
// to 8.
QString MyTitleShowPage::valueText(int column, int cell) const { return columns_.at(column).values.at(cell)->text(); }

QColor MyTitleShowPage::valueColor(int column, int cell) const { return columns_.at(column).values.at(cell)->color(); }

QLabel* MyTitleShowPage::cellLabel(int column, int cell) const { return columns_.at(column).labels.at(cell); }
QLabel* MyTitleShowPage::columnTitle(int column) const { return columns_.at(column).title; }

/*
 * Shows six wallet figures as label and value pairs in cells of one common width, and wraps the
 * cells to the space given. New figures or new label texts lead to fitCells, which finds the
 * width; place then moves the cells into columns and lines. perLine decides the columns for both
 * the placing and the height reported to the layout, so the two agree.
 */
#include "pages/mine/pc/account/wallet_cells.h"

#include "pages/mine/pc/account/account_figures.h"
#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

// The order is tied to the case numbers in walletFigure: a label moved here needs its figure moved
// there too.
constexpr const char* kWalletKeys[WalletCells::kCells] = {"总当前本金", "总可用本金",    "总风险率",
                                                          "总持仓市值", "总科/创板市值", "总维持保证金"};

QString walletFigure(const UnitAssetInfo& wallet, int cell) {
  switch (cell) {
    case 0: return AccountFigures::amount(wallet.currentCash);
    case 1: return AccountFigures::amount(wallet.fycash);
    case 2: return AccountFigures::riskRate(wallet);
    case 3: return AccountFigures::amount(wallet.totalValue);
    case 4: return AccountFigures::amount(wallet.totalValuecy);
    // With six cells, this is the figure of cell 5.
    default: return AccountFigures::amount(wallet.wccash);
  }
}

}  // namespace

WalletCells::WalletCells(QWidget* parent) : QWidget(parent) {
  using namespace MineMetrics;
  for (int i = 0; i < kCells; ++i) {
    auto* cell = new QWidget(this);
    cell->setFixedSize(kWalletCellWidth, QFontMetrics(MineWidgets::pixelFont(kCardTextPx)).height());
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    labels_ << MineWidgets::label(QString(), kCardTextPx, QColor(), cell);
    values_ << MineWidgets::label(AccountFigures::amount(0), kCardTextPx, QColor(), cell);
    values_.last()->setObjectName(QStringLiteral("wallet_%1").arg(i));
    row->addWidget(labels_.last());
    row->addWidget(values_.last(), 1);
    cells_ << cell;
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Fills in the label texts and colours left blank above; it needs all three lists complete.
  restyle();
}

int WalletCells::refresh(const UnitAssetInfo& wallet) {
  int changed = 0;
  for (int i = 0; i < kCells; ++i)
    changed += MineWidgets::setTextIfChanged(values_[i], walletFigure(wallet, i)) ? 1 : 0;
  // Measuring is skipped when no text changed, which keeps repeated refreshes cheap.
  if (changed) fitCells();
  return changed;
}

int WalletCells::cellWidth() const { return cells_.first()->width(); }

void WalletCells::fitCells() {
  using namespace MineMetrics;
  // Starts again from the standard width, so cells widened for a long figure shrink back once it
  // is shorter. If one cell needs 290 and the others less than 250, all become 290.
  int width = kWalletCellWidth;
  for (int i = 0; i < kCells; ++i)
    width = std::max(width, labels_[i]->sizeHint().width() + values_[i]->sizeHint().width() + kWalletFigureGap);
  if (width == cellWidth()) return;
  for (QWidget* cell : cells_) cell->setFixedWidth(width);
  place();
  // The size hint is a multiple of the cell width, so the parent layout has to ask again.
  updateGeometry();
}

void WalletCells::restyle() {
  const MineColors& colors = MineColors::current();
  for (int i = 0; i < kCells; ++i) {
    // The full-width colon in every language.
    labels_[i]->setText(Texts::tr(QString::fromUtf8(kWalletKeys[i])) + QStringLiteral("："));
    MineWidgets::setColor(labels_[i], colors.label);
    MineWidgets::setColor(values_[i], colors.text);
  }
  fitCells();
}

// At least one, even when the widget is narrower than a cell; heightForWidth and place divide by
// this.
int WalletCells::perLine(int width) const { return qMax(1, width / cellWidth()); }

int WalletCells::heightForWidth(int width) const {
  using namespace MineMetrics;
  // Division rounded up: at width 700 with cells of 250, two fit on a line and (6 + 2 - 1) / 2
  // gives 3 lines.
  const int lines = (kCells + perLine(width) - 1) / perLine(width);
  const int cellHeight = cells_.first()->height();
  return lines * cellHeight + (lines - 1) * kWalletLineGap;
}

QSize WalletCells::sizeHint() const { return QSize(3 * cellWidth(), heightForWidth(3 * cellWidth())); }

void WalletCells::resizeEvent(QResizeEvent*) { place(); }

void WalletCells::place() {
  using namespace MineMetrics;
  const int columns = perLine(width());
  const int cellHeight = cells_.first()->height();
  for (int i = 0; i < kCells; ++i)
    cells_[i]->move((i % columns) * cellWidth(), (i / columns) * (cellHeight + kWalletLineGap));
  setMinimumHeight(heightForWidth(width()));
}

/*
 * Builds the label and value widgets once, from the cell lists for no security, and fills the same
 * widgets on each setStock call. Cells and rows are matched by position, so both lists must keep
 * their order from call to call. Labels are translated again each time, and a changed one makes
 * the two columns share their width anew.
 */
#include "pages/stock/qd_stock_handicap_view.h"

#include "common/theme_colors.h"
#include "pages/stock/stock_texts.h"
#include "pages/stock/stock_view_kit.h"
#include "utils/translation/texts.h"
#include "widgets/style/eliding.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {
constexpr int kStatisticsFontSize = 13;
}

QDStockHandicapView::QDStockHandicapView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("QDStockHandicapView"));
  // 8 rows of 22 plus 6 above and 6 below give a height of 188.
  setFixedSize(kWidth, kRows * kRowHeight + 2 * kPadding / 2);
  auto* grid = grid_ = new QGridLayout(this);
  grid->setContentsMargins(kPadding, kPadding / 2, kPadding, kPadding / 2);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);
  auto build = [&](const QList<StockTexts::Cell>& cells, QList<Row>& rows, int column) {
    for (int i = 0; i < cells.size(); ++i) {
      Row row{cells[i].label,
              StockViewKit::label(this, kStatisticsFontSize),
              StockViewKit::label(this, kStatisticsFontSize, false, Qt::AlignRight | Qt::AlignVCenter),
              {}};
      // A label takes the room its column is given, not its text's width.
      row.label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      row.label->setFixedHeight(kRowHeight);
      row.value->setFixedHeight(kRowHeight);
      // The left list takes grid columns 0 and 1, the right list columns 2 and 3.
      grid->addWidget(row.label, i, column * 2);
      grid->addWidget(row.value, i, column * 2 + 1);
      rows.append(row);
    }
  };
  build(StockTexts::statisticsLeft(nullptr, 2), left_, 0);
  build(StockTexts::statisticsRight(nullptr, 2), right_, 1);
  grid->setRowStretch(kRows, 1);
  setStock(nullptr, 2);
}

void QDStockHandicapView::setStock(const StockInfo* stock, int decimals) {
  const ThemeColors& colors = ThemeColors::current();
  bool relabelled = false;
  auto fill = [&](const QList<StockTexts::Cell>& cells, QList<Row>& rows) {
    for (int i = 0; i < cells.size() && i < rows.size(); ++i) {
      // Compared with shownLabel, because the QLabel itself may hold the text cut short.
      if (const QString label = Texts::tr(cells[i].label); rows[i].shownLabel != label) {
        rows[i].shownLabel = label;
        Eliding::setText(rows[i].label, label);
        relabelled = true;
      }
      StockViewKit::tint(rows[i].label, colors.textSecondary);
      StockViewKit::show(rows[i].value, cells[i].value, StockViewKit::toneColor(cells[i].tone, colors));
    }
  };
  fill(StockTexts::statisticsLeft(stock, decimals), left_);
  fill(StockTexts::statisticsRight(stock, decimals), right_);
  if (relabelled) shareLabelRoom();
}

void QDStockHandicapView::shareLabelRoom() {
  // Stretch in proportion to the widest label: given at least the sum of
  // both, each column gets at least its own.
  int column = 0;
  for (const QList<Row>* rows : {&left_, &right_}) {
    // Starts at 1 so that a column without text still has a stretch.
    int widest = 1;
    for (const Row& row : *rows) widest = std::max(widest, row.label->fontMetrics().horizontalAdvance(row.shownLabel));
    // Widest labels of 60 and 40 with 120 pixels to share get 72 and 48.
    grid_->setColumnStretch(column, widest);
    column += 2;
  }
}

// Matches the untranslated key, so the answer does not depend on the language shown; null when no
// row has it.
QLabel* QDStockHandicapView::valueOf(const QString& labelKey) const {
  for (const QList<Row>* rows : {&left_, &right_})
    for (const Row& row : *rows)
      if (row.key == labelKey) return row.value;
  return nullptr;
}

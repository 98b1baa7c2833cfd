/*
 * Sets up a read-only looking table view whose drawing and links belong to the delegate and whose
 * rows belong to the model. The constructor fixes what doesn't change, then calls restyle for
 * colours and column widths. Call restyle again after a theme or language change, since the widths
 * and the style sheet are computed there and stored in the view.
 */
#include "pages/trade/pc/trade_options/option_trade/option_contract_table.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_delegate.h"
#include "pages/trade/pc/trade_options/option_trade/option_contract_model.h"
#include "widgets/style/eliding.h"
#include "widgets/style/plain_styles.h"

#include <QHeaderView>
#include <QScrollBar>

OptionContractTable::OptionContractTable(OptionContractModel* model, QWidget* parent)
    : QTableView(parent), model_(model), delegate_(new OptionContractDelegate(model, this)) {
  using namespace OptionContractColumns;
  setModel(model_);
  setItemDelegate(delegate_);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  setShowGrid(false);
  setWordWrap(false);
  setMouseTracking(true);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  QHeaderView* header = horizontalHeader();
  // Fixed stops the user from dragging the widths, while setColumnWidth in restyle still works.
  header->setSectionResizeMode(QHeaderView::Fixed);
  // Qt's style otherwise sets its own minimum section size, which could widen a narrow column.
  header->setMinimumSectionSize(1);
  header->setHighlightSections(false);
  header->setSectionsClickable(false);
  header->setFixedHeight(kHeaderHeight);
  header->setStretchLastSection(false);
  // The strip is as wide as the columns plus the padding on either side.
  setViewportMargins(kPadding, 0, kPadding, 0);
  const ColumnSet& set = *model_->options().set;
  // The actions column is left out because its cells show links drawn by the delegate, not cell
  // text.
  for (int c = 0; c < set.columns.size(); ++c)
    if (c != set.actions) Eliding::markColumn(this, c);
  restyle();
}

void OptionContractTable::restyle() {
  using namespace OptionContractColumns;
  const ThemeColors& colors = ThemeColors::current();
  setStyleSheet(PlainStyles::table({.ground = colors.background,
                                    .titleText = colors.textColumnTitle,
                                    .titleRule = colors.divider,
                                    .titlePaddingV = kHeaderPaddingV,
                                    .titlePaddingH = kPadding}) +
                PlainStyles::scrollStrip(kStripHeight, colors.scrollThumb, kStripRadius));
  const QList<Column>& set = model_->options().set->columns;
  // Set again on each restyle because a column's width can depend on the language.
  for (int c = 0; c < set.size(); ++c) setColumnWidth(c, widthOf(set[c]));
  // The delegate reads the theme while painting and the model translates titles when asked, so
  // repainting the cells and the header is enough to refresh both.
  viewport()->update();
  horizontalHeader()->viewport()->update();
}

QRect OptionContractTable::cellRect(int row, int column) const { return visualRect(model_->index(row, column)); }

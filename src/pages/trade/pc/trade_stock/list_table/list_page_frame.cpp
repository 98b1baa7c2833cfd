/*
 * Stacks a list page's bar over its table and hooks both to theme and language changes.
 */
#include "pages/trade/pc/trade_stock/list_table/list_page_frame.h"

#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "utils/eventbus/display_changes.h"

#include <QPointer>
#include <QVBoxLayout>

namespace ListPageFrame {

void assemble(QWidget* page, ListTopBar* bar, ListTableView* table) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  // The stretch gives the table all the height the bar leaves.
  column->addWidget(table, 1);
  // The callbacks are registered with the page, so either child may be destroyed before they run;
  // the guarded pointers then read null and it is skipped.
  QPointer<ListTopBar> barAlive(bar);
  QPointer<ListTableView> tableAlive(table);
  DisplayChanges::onTheme(page, [barAlive, tableAlive] {
    if (barAlive) barAlive->restyle();
    if (tableAlive) tableAlive->restyle();
  });
  DisplayChanges::onLanguage(page, [barAlive, tableAlive] {
    if (barAlive) barAlive->retitle();
    if (tableAlive) tableAlive->retitle();
  });
  // The table's constructor sets no theme colours, so it gets them here; the bar has already
  // styled itself in its own.
  table->restyle();
}

}  // namespace ListPageFrame

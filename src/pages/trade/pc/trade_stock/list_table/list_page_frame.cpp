#include "pages/trade/pc/trade_stock/list_table/list_page_frame.h"

#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "utils/eventbus/display_events.h"
#include "utils/eventbus/event_bus.h"

#include <QPointer>
#include <QVBoxLayout>

namespace ListPageFrame {

void assemble(QWidget* page, ListTopBar* bar, ListTableView* table) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(table, 1);
  EventBus& bus = EventBus::instance();
  QPointer<ListTopBar> barAlive(bar);
  QPointer<ListTableView> tableAlive(table);
  bus.on<EventNight>(page, [barAlive, tableAlive](const EventNight&) {
    if (barAlive) barAlive->restyle();
    if (tableAlive) tableAlive->restyle();
  });
  bus.on<EventLanguage>(page, [barAlive, tableAlive](const EventLanguage&) {
    if (barAlive) barAlive->retitle();
    if (tableAlive) tableAlive->retitle();
  });
  table->restyle();
}

}  // namespace ListPageFrame

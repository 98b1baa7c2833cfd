#include "pages/trade/pc/trade_page.h"

#include "pages/main/frame_coalescer.h"
#include "pages/main/main_logic.h"
#include "pages/main/rebuild_groups.h"
#include "pages/trade/pc/positions_table_model.h"
#include "router/controller_registry.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

TradePage::TradePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TradePage"));
  ControllerRegistry::put(new TradeLogic());
  state_ = ControllerRegistry::find<TradeLogic>()->state();
  // Until the trade screens exist the page shows the live positions.
  MainLogic* main = ControllerRegistry::find<MainLogic>();
  if (!main) return;
  auto* model = new PositionsTableModel(main, this);
  auto* table = new QTableView(this);
  table->setObjectName(QStringLiteral("positionsTable"));
  table->setModel(model);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->verticalHeader()->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table);
  new FrameCoalescer(main, RebuildGroup::kPositionList, [model] { model->refresh(); }, this);
}

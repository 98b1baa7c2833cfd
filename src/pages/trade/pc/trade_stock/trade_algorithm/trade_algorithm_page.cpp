#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_page.h"

#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_model.h"
#include "services/api/trade_api.h"
#include "services/bean/common/base_response.h"
#include "services/bean/trade/trade_algorithm_list.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/trade_events.h"
#include "utils/seams/toast.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QTableView>
#include <QVBoxLayout>

TradeAlgorithmPage::TradeAlgorithmPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TradeAlgorithmPage"));
  model_ = new TradeAlgorithmModel(this);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("algorithmTable"));
  table_->setModel(model_);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(table_);
  EventBus::instance().on<EventRefreshAlgorithmPage>(this,
                                                     [this](const EventRefreshAlgorithmPage&) { getAlgorithmList(); });
}

void TradeAlgorithmPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (loaded_) return;
  loaded_ = true;
  getAlgorithmList();
}

void TradeAlgorithmPage::getAlgorithmList() {
  TradeApi::getAlgorithmList(
      this, OrderedJsonMap(),
      [this](const TradeAlgorithmList& reply) { model_->setRows(reply.json.value(QStringLiteral("data")).toArray()); },
      [](const BaseResponse& failure) {
        if (!failure.msg.isEmpty()) Seams::toast().toast(failure.msg);
      });
}

/*
 * Keeps the rows, filter and selection in one TradeAlgorithmState and announces changes by signal.
 * A filter change, a push or a completed stop leads to getAlgorithmList, whose reply replaces the
 * rows, restores the selection by id and then emits listChanged. Taps and arrow keys meet in
 * onPositionClick, while the stop links pass through confirmStop and stop before the list is
 * loaded again.
 */
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_logic.h"

#include "pages/trade/pc/trade_stock/list_table/list_failure.h"
#include "services/bean/common/base_response.h"
#include "utils/eventbus/trade_changes.h"

TradeAlgorithmLogic::TradeAlgorithmLogic(TradeAlgorithmServices services)
    : state_(std::make_unique<TradeAlgorithmState>()), services_(std::move(services)) {}

TradeAlgorithmLogic::~TradeAlgorithmLogic() = default;

// Detail comes first whatever the status. With the stops shown, "1" gives Detail, Stop; "2" gives
// Detail, Orders, Stop, StopAndCancel; a missing or other status gives Detail, Orders.
QList<TradeAlgorithmLogic::Link> TradeAlgorithmLogic::linksOf(const TradeAlgorithmDetail& order, bool hideStops) {
  const QString status = order.status.value_or(QString());
  QList<Link> links{Link::Detail};
  if (status == QLatin1String("1")) {
    if (!hideStops) links << Link::Stop;
  } else if (status == QLatin1String("2")) {
    links << Link::Orders;
    if (!hideStops) links << Link::Stop << Link::StopAndCancel;
  } else {
    links << Link::Orders;
  }
  return links;
}

bool TradeAlgorithmLogic::spreadsLinks(const TradeAlgorithmDetail& order) {
  return order.status.value_or(QString()) == QLatin1String("2");
}

void TradeAlgorithmLogic::onInit() {
  // The first query carries a null algoType, while a later refresh with the filter still at 0
  // leaves the key out.
  getAlgorithmList(std::nullopt);
  streamAlgoList_ =
      TradeChanges::on(this, TradeChanges::Signal::kRefreshAlgorithmPage, bound([this] { refreshList(); }));
}

void TradeAlgorithmLogic::onClose() {
  beginClose();
  streamAlgoList_.cancel();
}

void TradeAlgorithmLogic::getAlgorithmList(std::optional<int> value) {
  OrderedJsonMap params;
  if (!value)
    params.insert(QStringLiteral("algoType"), OrderedJsonValue());
  else if (*value != TradeAlgorithmState::kAll)
    params.insert(QStringLiteral("algoType"), *value);
  if (!services_.algorithmList) return;
  services_.algorithmList(
      this, params, bound([this](const TradeAlgorithmList& reply) {
        // Rows and selection must be in place before listChanged, because the model reads them
        // straight from the state. A failure is only reported, so the previous rows stay.
        state_->algoList = reply.data;
        keepSelection();
        Q_EMIT listChanged();
      }),
      bound([](const BaseResponse& failure) { ListFailure::report("algorithmic order query", failure); }));
}

void TradeAlgorithmLogic::keepSelection() {
  // A push reloads the rows every few seconds while orders run: the selected
  // order keeps its highlight and the arrow keys' place wherever it now stands.
  const std::optional<qint64> id = state_->selectedOrder ? state_->selectedOrder->id : std::nullopt;
  // Reset first, so an order absent from the reply leaves -1. selectedOrder stays set, and a later
  // reload that lists the order again highlights it.
  state_->selectedRow = -1;
  if (!id) return;
  for (int row = 0; row < state_->algoList.size(); ++row) {
    TradeAlgorithmDetail& order = state_->algoList[row];
    if (order.id != id) continue;
    order.selected = true;
    state_->selectedOrder = order;
    state_->selectedRow = row;
    return;
  }
}

void TradeAlgorithmLogic::refreshList() { getAlgorithmList(state_->algoType); }

void TradeAlgorithmLogic::changeOrderListType(int type) {
  // Stored before the query so that a push arriving meanwhile reloads with the same filter.
  state_->algoType = type;
  Q_EMIT algoTypeChanged(type);
  getAlgorithmList(type);
}

// Expects a valid row, which onPositionClick checks. The scan ends at the first highlighted row,
// relying on there being at most one; clearing before setting keeps a second click on the same row
// highlighted.
void TradeAlgorithmLogic::onAlgoClick(int row) {
  QList<TradeAlgorithmDetail>& list = state_->algoList;
  for (TradeAlgorithmDetail& order : list) {
    if (!order.selected) continue;
    order.selected = false;
    break;
  }
  list[row].selected = true;
  Q_EMIT selectionChanged();
}

void TradeAlgorithmLogic::onPositionClick(int row) {
  if (row < 0 || row >= state_->algoList.size()) return;
  Q_EMIT focusRequested();
  onAlgoClick(row);
  // Copied after onAlgoClick so that the remembered order carries selected = true.
  state_->selectedOrder = state_->algoList[row];
  state_->selectedRow = row;
  if (services_.clickOptionList) services_.clickOptionList(state_->algoList[row].innerCode);
}

void TradeAlgorithmLogic::select(int row) {
  onPositionClick(row);
  Q_EMIT scrollRequested(row);
}

void TradeAlgorithmLogic::keyBoardDown() {
  const int count = int(state_->algoList.size());
  if (count == 0) return;
  if (!state_->selectedOrder) return select(0);
  // Wraps at the end: with 3 rows, row 2 gives 2 + 1 >= 3 and goes to 0.
  const int row = state_->selectedRow;
  // An order no longer listed starts at the top.
  select(row < 0 || row + 1 >= count ? 0 : row + 1);
}

void TradeAlgorithmLogic::keyBoardUp() {
  const int count = int(state_->algoList.size());
  if (count == 0) return;
  if (!state_->selectedOrder) return select(0);
  const int row = state_->selectedRow;
  // Wraps at the top: with 3 rows, row 0 goes to 2, while -1 goes to 0.
  select(row < 0 ? 0 : row == 0 ? count - 1 : row - 1);
}

void TradeAlgorithmLogic::onLink(int row, Link link) {
  if (row < 0 || row >= state_->algoList.size()) return;
  switch (link) {
    case Link::Detail: return orderDetailDialog(row);
    case Link::Orders: return orderSkipAction(state_->algoList[row].uid);
    case Link::Stop: return orderTerminateDialog(row);
    case Link::StopAndCancel: return terminateAndRevocationDialog(row);
  }
}

void TradeAlgorithmLogic::orderDetailDialog(int row) {
  if (row < 0 || row >= state_->algoList.size() || !services_.showDetail) return;
  services_.showDetail(state_->algoList[row]);
}

void TradeAlgorithmLogic::orderSkipAction(std::optional<qint64> uid) {
  if (!uid) return;
  TradeChanges::skipToOrderPage(*uid);
}

void TradeAlgorithmLogic::orderTerminateDialog(int row) { confirmStop(row, TradeAlgorithmServices::Stop::Stop); }

void TradeAlgorithmLogic::terminateAndRevocationDialog(int row) {
  confirmStop(row, TradeAlgorithmServices::Stop::StopAndCancel);
}

void TradeAlgorithmLogic::confirmStop(int row, TradeAlgorithmServices::Stop kind) {
  if (row < 0 || row >= state_->algoList.size() || !services_.confirmStop) return;
  // The id is kept instead of the row, since a reload while the question is open may move the
  // order.
  const std::optional<qint64> id = state_->algoList[row].id;
  services_.confirmStop(kind, bound([this, kind, id] { stop(kind, id); }));
}

void TradeAlgorithmLogic::stop(TradeAlgorithmServices::Stop kind, std::optional<qint64> id) {
  if (!services_.stop) return;
  OrderedJsonMap params;
  // The kind goes out as its enum value, 1 or 2; a missing id is sent as null rather than left
  // out.
  params.insert(QStringLiteral("stopType"), int(kind));
  params.insert(QStringLiteral("id"), id ? OrderedJsonValue(*id) : OrderedJsonValue());
  services_.stop(this, params, bound([this] { refreshList(); }),
                 bound([](const BaseResponse& failure) { ListFailure::report("algorithmic order stop", failure); }));
}

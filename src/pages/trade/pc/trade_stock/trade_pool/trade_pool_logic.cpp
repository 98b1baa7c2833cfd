/*
 * Loads the lending pool, keeps its rows in the state and tells the views through signals. A load
 * runs at the start, on each lending push and on request, and replaces the rows as a whole, marks
 * included. Sorting and row taps then change those same rows in place and emit listChanged.
 */
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_logic.h"

#include "pages/trade/pc/trade_stock/list_table/list_failure.h"
#include "services/bean/common/base_response.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

#include <algorithm>

TradePoolLogic::TradePoolLogic(TradePoolServices services)
    : state_(std::make_unique<TradePoolState>()), services_(std::move(services)) {}

TradePoolLogic::~TradePoolLogic() = default;

void TradePoolLogic::onInit() {
  getPoolList();
  // The tab is kept alive, so a push reloads the pool even while it is hidden.
  streamOrder_ = SocketPushes::on(this, SocketPushes::Push::kRQChange, bound([this] { getPoolList(); }));
}

void TradePoolLogic::onClose() {
  beginClose();
  streamOrder_.cancel();
}

void TradePoolLogic::getPoolList() {
  // Without a query service the list just stays as it is.
  if (!services_.poolList) return;
  services_.poolList(this, bound([this](const RespTradePoolList& reply) {
                       // The server's order; the sort state stays as it was.
                       state_->rows = reply.data;
                       if (reply.data.isEmpty()) Seams::toast().toast(Texts::tr(QStringLiteral("暂无数据")));
                       Q_EMIT listChanged();
                     }),
                     bound([](const BaseResponse& failure) { ListFailure::report("lending pool query", failure); }));
}

void TradePoolLogic::sortCode() {
  // Steps 0, 1, 2 and back to 0. Rows are sorted in place, so the server's order is lost until the
  // next load; equal codes keep their relative order.
  const int next = (state_->codeSort + 1) % 3;
  state_->codeSort = next;
  const bool descending = next == TradePoolState::kDescending;
  std::stable_sort(state_->rows.begin(), state_->rows.end(),
                   [descending](const TradePoolInfo& a, const TradePoolInfo& b) {
                     return descending ? b.stockcode < a.stockcode : a.stockcode < b.stockcode;
                   });
  Q_EMIT codeSortChanged(next);
  Q_EMIT listChanged();
}

void TradePoolLogic::resetSelected(int row) {
  // Marks one row and clears the others; an index outside the list clears them all.
  for (int i = 0; i < state_->rows.size(); ++i) state_->rows[i].selected = i == row;
  Q_EMIT listChanged();
}

void TradePoolLogic::onPoolClick(int row) {
  // A tap may carry an index the current rows no longer have.
  if (row < 0 || row >= state_->rows.size()) return;
  resetSelected(row);
  if (services_.clickOptionList) services_.clickOptionList(state_->rows[row].innercode);
}

/*
 * Each list builds its own request from the given dates and text, and post puts the reply into
 * that list's rows_.
 */
#include "pages/trade/pc/trade_stock/trade_history/history_lists.h"

#include "services/bean/common/base_response.h"

void OrderDealHistoryLogic::send(const HistoryListState& state, bool withLoading) {
  // The reply type occurs only inside post's callback, so it cannot be deduced from the arguments
  // and has to be named.
  post<RespStockOrderDealList>(
      services_.dealList, ReqStockOrderDealList{state.startDate, state.endDate, state.searchText}, rows_, withLoading);
}

void OrderHzRecordLogic::send(const HistoryListState& state, bool withLoading) {
  post<RespStockOrderDealHZList>(
      services_.summaryList, ReqStockOrderHzList{state.startDate, state.endDate, state.searchText}, rows_, withLoading);
}

void OrderRecordHistoryLogic::send(const HistoryListState& state, bool withLoading) {
  ReqStockOrderList request;
  // cancel and type are the same on every load; only the dates and the text vary.
  request.cancel = 1;
  request.type = 2;
  request.startDate = state.startDate;
  request.endDate = state.endDate;
  request.codeOrname = state.searchText;
  post<RespStockOrderList>(services_.orderList, request, rows_, withLoading);
}

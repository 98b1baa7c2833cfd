#pragma once

#include "services/bean/trade/req_stock_order_deal_list.h"
#include "services/bean/trade/req_stock_order_hz_list.h"
#include "services/bean/trade/req_stock_order_list.h"
#include "services/bean/trade/resp_stock_order_deal_hz_list.h"
#include "services/bean/trade/resp_stock_order_deal_list.h"
#include "services/bean/trade/resp_stock_order_list.h"

#include <QString>

#include <functional>
#include <optional>

class BaseResponse;
class QObject;

// What the history tab asks of the rest of the client: the stored user, the
// three REST queries, the save-file dialog and the export download. `real()`
// goes to the actual services; tests pass recording versions. Every
// asynchronous answer is dropped once `context` is gone.
struct TradeHistoryServices {
  using Answer = std::function<void(bool)>;
  using Failure = std::function<void(const BaseResponse&)>;

  // The securities account is signed in.
  std::function<void(QObject* context, Answer done)> isStockLogin;
  // The stored user has algorithmic trading on (its "algorithmState" is 1).
  std::function<void(QObject* context, Answer done)> algorithmOn;
  // The main window's `organUserType` (-1 when unknown).
  std::function<qint64()> organUserType;
  // Preference "userId" (0 when missing).
  std::function<qint64()> userId;

  std::function<void(QObject* context, const ReqStockOrderDealList& request,
                     std::function<void(const RespStockOrderDealList&)> success, Failure failure, bool loading)>
      dealList;
  std::function<void(QObject* context, const ReqStockOrderHzList& request,
                     std::function<void(const RespStockOrderDealHZList&)> success, Failure failure, bool loading)>
      summaryList;
  std::function<void(QObject* context, const ReqStockOrderList& request,
                     std::function<void(const RespStockOrderList&)> success, Failure failure, bool loading)>
      orderList;

  // The save-file dialog: the chosen path, nothing when cancelled.
  std::function<std::optional<QString>(const QString& title, const QString& suggestedName)> savePath;
  // GETs `address` into the file at `path` under the loading indicator; the
  // file is replaced only on success. `done` gets nothing on success, else
  // the text to show (empty: no text of the server's own).
  std::function<void(QObject* context, const QString& address, const QString& path,
                     std::function<void(std::optional<QString> failure)> done)>
      download;

  static TradeHistoryServices real();
};

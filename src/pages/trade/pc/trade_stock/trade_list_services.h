#pragma once

#include "services/bean/position/stock_position_info.h"
#include "services/bean/trade/min_change_info.h"
#include "services/bean/trade/req_stock_order_list.h"
#include "services/bean/trade/resp_stock_order_list.h"
#include "utils/socket/trade_reply.h"

#include <QString>

#include <functional>
#include <optional>

class BaseResponse;
class ISendable;
class QObject;

// What the positions and open-orders lists ask of the rest of the client:
// the stored user, dialogs, the trade socket, REST queries and the order
// forms. `real()` goes to the actual services and dialogs; tests pass
// recording versions, so the controllers run without a window or a server.
// Every asynchronous answer is dropped once `context` is gone.
struct TradeListServices {
  using Answer = std::function<void(bool)>;

  // The stored user is frozen (state 2) / the securities account is logged in.
  std::function<void(QObject* context, Answer done)> isFrozen;
  std::function<void(QObject* context, Answer done)> isStockLogin;
  std::function<void()> showFreezeTips;
  // The two-button question (a tap outside does not close it). "确定" closes
  // it, then runs `onConfirm` once.
  std::function<void(const QString& title, const QString& message, std::function<void()> onConfirm)> confirm;
  // The message dialog with "确定"; the text is shown as plain text.
  std::function<void(const QString& title, const QString& text)> showTip;
  // One order or cancel over the trade socket; exactly one answer.
  std::function<void(const ISendable& data, QObject* context, TradeReplyHandler handler)> send;
  // The trading rules of a security over REST; nothing on any failure.
  std::function<void(QObject* context, qint64 stockId, std::function<void(std::optional<MinChangeInfo>)> done)> rules;
  // The rules the order form in front holds, when its security is `innerCode`.
  std::function<std::optional<MinChangeInfo>(const QString& innerCode)> frontFormRules;
  // The order query; `loading` shows the loading indicator meanwhile.
  std::function<void(QObject* context, const ReqStockOrderList& request,
                     std::function<void(const RespStockOrderList&)> success,
                     std::function<void(const BaseResponse&)> failure, bool loading)>
      orderList;
  // Hands a security to the order form in front.
  std::function<void(const QString& innerCode)> clickOptionList;
  // Adds the position's security to the watchlist unless it is there.
  std::function<void(const StockPositionInfo& position)> addStockOptional;
  // One reload of the open-orders list (after an order of unknown outcome).
  std::function<void()> reloadOpenOrders;
  // The algorithmic order the trade page keeps for a jump to the open orders (0: none).
  std::function<qint64()> storedAlgoId;
  // Preference "userId".
  std::function<qint64()> userId;
  // The unit of an order in `currency`; nothing before the units are loaded.
  std::function<std::optional<qint64>(const QString& currency)> unitId;

  static TradeListServices real();
};

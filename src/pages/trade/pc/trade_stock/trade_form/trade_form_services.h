#pragma once

#include "pages/splash/splash_state.h"
#include "pages/trade/pc/trade_stock/trade_dialog_info.h"
#include "services/api/market_api.h"
#include "services/bean/trade/algo_time_info.h"
#include "services/bean/trade/min_change_info.h"
#include "utils/database/db_user.h"
#include "utils/socket/trade_reply.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

class BaseResponse;
class ISendable;
class QObject;
struct MainState;
struct ReqAlgoOrder;

// What the buy and sell forms ask of the rest of the client: the stored
// user, the universe, the trading rules and the snapshot over REST, the
// confirm dialog, the trade socket, the watchlist and the main window's
// accounts. `real()` goes to the actual services; tests pass recording
// versions. Asynchronous answers are dropped once `context` is gone.
struct TradeFormServices {
  // The stored signed-in user; nothing when none is stored.
  std::function<void(QObject* context, std::function<void(std::optional<DBUser>)> done)> readUser;
  // The stored user is frozen (state 2).
  std::function<void(QObject* context, std::function<void(bool)> done)> isFrozen;
  // The number of the stored securities trade account (type 3); empty when none is stored.
  std::function<void(QObject* context, std::function<void(const QString&)> done)> readTradeAccount;
  // The universe's own record of `innerCode`, or nothing.
  std::function<StockRef(const QString& innerCode)> universe;
  // The trading rules of a security, without the loading overlay.
  std::function<void(QObject* context, qint64 stockId, std::function<void(const MinChangeInfo&)> ok,
                     std::function<void(const BaseResponse&)> error)>
      getMinChange;
  // GetTick of one inner code with the loading overlay.
  std::function<void(QObject* context, const QString& innerCode, int businType, MarketApi::Callback<RespStockTick> ok,
                     MarketApi::ErrorCallback error)>
      getStockTick;
  // The trade page's chart follows the security the form took.
  std::function<void(const StockRef& stock)> onStockClick;
  // Live quotes of the security the form took, for a form that nothing else subscribes for.
  std::function<void(const QString& innerCode)> subscribeQuote;
  // The confirm dialog (a tap beside it does not close it). "确定" runs
  // `onConfirm` once; `onClosed` runs when the dialog is gone, whichever way.
  // The caller closes it with the returned function.
  std::function<std::function<void()>(const TradeDialogInfo& info, QColor sideColor, std::function<void()> onConfirm,
                                      std::function<void()> onClosed)>
      confirm;
  // One order over the trade socket; exactly one answer.
  std::function<void(const ISendable& data, QObject* context, TradeReplyHandler handler)> send;
  // What an order's answer outlives: its overlay and toast still come after
  // the form closed. The form itself when not given.
  std::function<QObject*()> replyContext;
  // Preference "userId" (0 when none).
  std::function<qint64()> userId;
  // The unit of an order in `currency`; nothing before the units are loaded.
  std::function<std::optional<qint64>(const QString& currency)> unitId;
  // Whether the security is in the watchlist, and its addition (a success
  // reloads the watchlist; a failure is silent).
  std::function<bool(const QString& innerCode)> isOptional;
  std::function<void(QObject* context, qint64 stockId)> addStockOptional;
  // The main window's state (positions, wallet, user), or nothing.
  std::function<MainState*()> mainState;
  // `changed` runs each time the main window has worked the wallet's figures
  // out again (units or positions read, a held security's quote), for as long
  // as `context` lives; the returned function stops it (nothing without a
  // main window).
  std::function<std::function<void()>(QObject* context, std::function<void()> changed)> followWallet;
  // The main window reads the positions again (without the loading
  // indicator); their arrival is announced as every reading's.
  std::function<void()> readPositions;
  // The buy rate of `from` to HKD.
  std::function<double(const QString& from)> buyRate;
  // The open orders reload once (an order of unknown outcome).
  std::function<void()> reloadOpenOrders;

  // The pop-up list of a chooser: the text keys in `place`, relative to the
  // top-left corner of the chooser row `anchor` (the row's window position).
  // A choice calls `onChoice` and closes the list; a tap outside closes it.
  std::function<void(QObject* anchor, const QRect& place, const QStringList& texts, std::function<void(int)> onChoice)>
      showChoices;
  // The time picker opened on `initial`; `done` gets the time chosen, or
  // nothing when it was cancelled.
  std::function<void(const QTime& initial, std::function<void(std::optional<QTime>)> done)> pickTime;
  // The configuration of algorithmic orders, without the loading overlay;
  // only a success answers.
  std::function<void(QObject* context, std::function<void(const AlgoTimeInfo&)> ok)> queryAlgoConfig;
  // An algorithmic order over REST with the loading overlay: `ok` on a
  // business success; `unanswered` when it may have reached the broker and
  // no readable reply came (the outcome is unknown); else `error` with the
  // reply (its "msg"): refused, or never sent.
  std::function<void(QObject* context, const ReqAlgoOrder& request, std::function<void()> ok,
                     std::function<void(const BaseResponse&)> error, std::function<void()> unanswered)>
      algoOrder;
  // The sub-order warning with its share limit; `onClosed` once it is gone.
  std::function<void(qint64 limit, std::function<void()> onClosed)> numWarn;

  static TradeFormServices real();
};

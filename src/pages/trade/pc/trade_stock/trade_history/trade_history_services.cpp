/*
 * Binds the history's outside calls to the real database, preferences, trade requests, file dialog
 * and download. The controllers reach these only through the function members filled in here, so
 * another set of functions can be passed in their place. Account questions and list requests
 * answer through callbacks and take a context object, while the user kind, the user id and the
 * save path are returned directly.
 */
#include "pages/trade/pc/trade_stock/trade_history/trade_history_services.h"

#include "pages/main/main_logic.h"
#include "router/controller_registry.h"
#include "services/api/trade_api.h"
#include "utils/database/db_manager.h"
#include "utils/http/file_download.h"
#include "utils/seams/file_dialog.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

TradeHistoryServices TradeHistoryServices::real() {
  TradeHistoryServices s;
  s.isStockLogin = [](QObject* context, Answer done) {
    DBManager::getInstance().isStockLogin(
        context, [done = std::move(done)](const DbResult<bool>& result) { done(result.ok && result.value); });
  };
  s.algorithmOn = [](QObject* context, Answer done) {
    DBManager::getInstance().getUser(context, [done = std::move(done)](const DbResult<DBUser>& result) {
      // Only the value 1 means on; a user without a stored state counts as 0 and therefore as off.
      done(result.value.algorithmState.value_or(0) == 1);
    });
  };
  // Looked up on each call, so the current user kind is read; -1 stands for no main controller or
  // no state yet.
  s.organUserType = [] {
    const MainLogic* main = ControllerRegistry::find<MainLogic>();
    return main && main->state() ? main->state()->organUserType : qint64(-1);
  };
  // Gives 0 when no user id is stored.
  s.userId = [] { return SharedPrefs::getInt(QLatin1String(PrefKeys::kUserId), 0); };
  // The three list requests work alike: the request is passed by reference, the callbacks are
  // moved on, and exactly the caller's context and loading flag go with them.
  s.dealList = [](QObject* context, const ReqStockOrderDealList& request,
                  std::function<void(const RespStockOrderDealList&)> success, Failure failure, bool loading) {
    TradeApi::getOrderDealList(context, request, std::move(success), std::move(failure), loading);
  };
  s.summaryList = [](QObject* context, const ReqStockOrderHzList& request,
                     std::function<void(const RespStockOrderDealHZList&)> success, Failure failure, bool loading) {
    TradeApi::getHzOrderDealList(context, request, std::move(success), std::move(failure), loading);
  };
  s.orderList = [](QObject* context, const ReqStockOrderList& request,
                   std::function<void(const RespStockOrderList&)> success, Failure failure, bool loading) {
    TradeApi::getTradeOrderList(context, request, std::move(success), std::move(failure), loading);
  };
  // Returns the dialog's answer directly, so the caller has the path before it starts a download.
  s.savePath = [](const QString& title, const QString& suggestedName) {
    return Seams::fileDialog().save(title, suggestedName);
  };
  s.download = [](QObject* context, const QString& address, const QString& path,
                  std::function<void(std::optional<QString>)> done) {
    FileDownload::save(context, address, path, std::move(done));
  };
  return s;
}

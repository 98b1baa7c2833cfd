/*
 * Starts from the trade forms' services and replaces those that differ in the quick order window;
 * the rest stay as they are.
 */
#include "pages/trade/pc/quick_trade_stock/quick_form_services.h"

#include "utils/database/db_manager.h"
#include "utils/database/db_user_trade_account.h"
#include "utils/socket/mq_socket_manager.h"

#include <QCoreApplication>

TradeFormServices QuickFormServices::real() {
  TradeFormServices s = TradeFormServices::real();
  // The trade page's chart and watchlist selection stay as they are.
  s.onStockClick = nullptr;
  s.subscribeQuote = [](const QString& innerCode) { MQSocketManager::instance().addSingleRoutingKey(innerCode); };
  s.readTradeAccount = [](QObject* context, std::function<void(const QString&)> done) {
    DBManager::getInstance().getTradeAccount(DBUserTradeAccount::kSecuritiesType, context,
                                             [done = std::move(done)](const DbResult<DBUserTradeAccount>& r) {
                                               // A failed read and a record without an account
                                               // number both answer with an empty string, so the
                                               // form hears back either way.
                                               done(r.ok ? r.value.accountNo.value_or(QString()) : QString());
                                             });
  };
  // The application object outlives the window, so a reply bound to it can still arrive after the
  // window has closed.
  s.replyContext = [] { return static_cast<QObject*>(QCoreApplication::instance()); };
  return s;
}

/*
 * Ends a user's sign-ins by walking the tokens the account book lists for that user: they leave
 * the trade sessions and, for a full expiry, their REST sessions are closed too.
 */
#include "session_expiry.h"

#include "account_book.h"

#include "local_broker.h"
#include "rest/rest_core.h"
#include "trade/trade_sessions.h"

void SessionExpiry::expireTradeTokens(LocalBroker& broker, qint64 userId) {
  TradeSessions& trade = broker.component<TradeSessions>();
  for (const QString& token : AccountBook::of(broker).tokensOf(userId)) trade.remove(token);
}

void SessionExpiry::expireAll(LocalBroker& broker, qint64 userId) {
  expireTradeTokens(broker, userId);
  RestCore& core = RestCore::of(broker);
  for (const QString& token : AccountBook::of(broker).tokensOf(userId)) core.closeSession(token);
}

#include "utils/http/login_expiry.h"

#include "utils/http/http_environment.h"
#include "utils/http/session_end.h"

bool LoginExpiry::isExpiryCode(const QString& code) {
  return code == QLatin1String("000002") || code == QLatin1String("000003") || code == QLatin1String("100");
}

void LoginExpiry::handle() {
  if (!HttpEnvironment::isEmailLogin()) return;
  HttpEnvironment::defaultDismiss();
  HttpEnvironment::setEmailLogin(false);
  SessionEnd::current().closeTradeSocket();
  SessionEnd::current().disconnectQuoteSocket();
  HttpEnvironment::fireLoginOutRefresh();
  HttpEnvironment::popOverlayRoutes(2);
  HttpEnvironment::replaceRoute(QStringLiteral("/login"));
}

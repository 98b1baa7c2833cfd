/*
 * Matches expiry codes by their exact text and ends the session only for a request sent in the
 * current one.
 */
#include "utils/http/login_expiry.h"

#include "utils/http/session_end.h"

bool LoginExpiry::isExpiryCode(const QString& code) {
  return code == QLatin1String("000002") || code == QLatin1String("000003") || code == QLatin1String("100");
}

void LoginExpiry::handle(quint64 sentIn) {
  if (sentIn == SessionEnd::number()) SessionEnd::endSession();
}

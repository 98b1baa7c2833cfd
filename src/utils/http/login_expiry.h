#pragma once

#include <QString>

// The reply codes that mean the login has expired, and the sign-out they
// cause while a user is signed in.
class LoginExpiry {
 public:
  // "000002", "000003" and "100" (a numeric 100 reads as "100").
  static bool isExpiryCode(const QString& code);

  // While signed in, in this order and without waiting for any step: the
  // overlay's default dismissal, "emailLogin" := false, trade socket
  // closed, quote socket disconnected, EventLoginOutRefresh fired, up to two
  // overlay routes closed, the current route replaced by "/login". Token,
  // user id and stored user stay. Signed out: nothing.
  static void handle();
};

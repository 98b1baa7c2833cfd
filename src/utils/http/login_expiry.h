#pragma once

#include <QString>
#include <QtGlobal>

// The reply codes that mean the login has expired, and the sign-out they
// cause while a user is signed in.
class LoginExpiry {
 public:
  // "000002", "000003" and "100" (a numeric 100 reads as "100").
  static bool isExpiryCode(const QString& code);

  // The session's end (SessionEnd::endSession) while signed in, without
  // waiting for any step, when the refused request was sent in the current
  // session (`sentIn`, its SessionEnd::number). Signed out, or the request
  // of a session that has ended (its token refused after a sign-out, while
  // another customer may be signed in): nothing.
  static void handle(quint64 sentIn);
};

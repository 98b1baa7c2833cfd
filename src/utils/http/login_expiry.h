#pragma once

#include <QString>

// The reply codes that mean the login has expired, and the sign-out they
// cause while a user is signed in.
class LoginExpiry {
 public:
  // "000002", "000003" and "100" (a numeric 100 reads as "100").
  static bool isExpiryCode(const QString& code);

  // The session's end (SessionEnd::endSession) while signed in, without
  // waiting for any step; signed out: nothing.
  static void handle();
};

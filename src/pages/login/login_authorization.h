#pragma once

#include <QString>

// Grants the automatic trade-account login after a trade login with the box
// ticked. The request outlives the login window (the main window is already
// showing when it answers), so it is bound to the application, not to the
// window's controller.
class LoginAuthorization {
 public:
  LoginAuthorization() = delete;

  // `tradePasswordDigest`: the MD5 form, taken before the window closed.
  static void grant(const QString& tradePasswordDigest);
};

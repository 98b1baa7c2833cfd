/*
 * Ends a signed-in session once: the stored login flag gates endSession and is cleared on the way,
 * so a second call returns before it changes anything. The socket steps are virtual and go to
 * whichever object current finds, a do-nothing default included.
 */
#include "utils/http/session_end.h"

#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/loading_overlay.h"
#include "utils/seams/navigator.h"
#include "utils/seams/window_frame.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

namespace {

class NoSockets final : public SessionEnd {
 public:
  void endTradeSession() override {}
  void endQuoteSession() override {}
};

SessionEnd*& installed() {
  static SessionEnd* instance = nullptr;
  return instance;
}

const QString kSignedOutRoute = QStringLiteral("/login");

// Starts at 0 in each process, so a number means something only within the run that took it.
quint64& sessionNumber() {
  static quint64 number = 0;
  return number;
}

}  // namespace

void SessionEnd::endSession(Window window) {
  // The preference behind DBManager::isEmailLogin, read directly as the sockets do.
  if (!SharedPrefs::getBool(PrefKeys::kEmailLogin, false)) return;
  // First: whatever the steps below send belongs to the next session.
  ++sessionNumber();
  if (window == Window::kRestoreNormal && Seams::windowFrame().isMaximized()) Seams::windowFrame().showNormal();
  Seams::loadingOverlay().dismiss();
  SharedPrefs::setBool(PrefKeys::kEmailLogin, false);
  current().endSockets();
  SocketPushes::announce(SocketPushes::Push::kLoginOutRefresh);
  Seams::navigator().replaceWith(kSignedOutRoute);
}

void SessionEnd::endSockets() {
  endTradeSession();
  endQuoteSession();
}

quint64 SessionEnd::number() { return sessionNumber(); }

// Only the pointer is kept, so the object must stay alive until another one, or nullptr, is
// installed.
void SessionEnd::install(SessionEnd* sessionEnd) { installed() = sessionEnd; }

SessionEnd& SessionEnd::current() {
  static NoSockets none;
  return installed() != nullptr ? *installed() : none;
}

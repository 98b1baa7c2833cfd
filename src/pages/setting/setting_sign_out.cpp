#include "pages/setting/setting_sign_out.h"

#include "utils/database/db_manager.h"
#include "utils/http/session_end.h"
#include "utils/seams/navigator.h"
#include "utils/seams/window_frame.h"

namespace {

const QString kSignedOutRoute = QStringLiteral("/login");

}  // namespace

namespace SettingSignOut {

void local() {
  Seams::navigator().popOverlayRoutes(1);
  SessionEnd::current().closeTradeSocket();
  SessionEnd::current().disconnectQuoteSocket();
  DBManager::getInstance().setEmailLogin(false);
  Seams::navigator().replaceWith(kSignedOutRoute);
}

void afterServer() {
  if (Seams::windowFrame().isMaximized()) Seams::windowFrame().showNormal();
  Seams::navigator().popOverlayRoutes(1);
  DBManager::getInstance().setEmailLogin(false);
  SessionEnd::current().closeTradeSocket();
  SessionEnd::current().disconnectQuoteSocket();
  Seams::navigator().replaceWith(kSignedOutRoute);
}

}  // namespace SettingSignOut

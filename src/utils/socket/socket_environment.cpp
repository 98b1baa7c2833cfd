#include "utils/socket/socket_environment.h"

#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/socket_events.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

namespace SocketEnvironment {

QString token() { return SharedPrefs::getString(PrefKeys::kToken); }
qint64 userId() { return SharedPrefs::getInt(PrefKeys::kUserId); }

// The signed-in flag is the preference behind DBManager::isEmailLogin; read
// directly so that the sockets need no database file.
bool isEmailLogin() { return SharedPrefs::getBool(PrefKeys::kEmailLogin, false); }
void setEmailLogin(bool signedIn) { SharedPrefs::setBool(PrefKeys::kEmailLogin, signedIn); }

void fireOrderRefresh() { EventBus::instance().fire(EventOrderRefresh()); }
void firePositionRefresh() { EventBus::instance().fire(EventPositionRefresh()); }
void fireAssetRefresh() { EventBus::instance().fire(EventAssetRefresh()); }
void fireMessageRefresh() { EventBus::instance().fire(EventMessageRefresh()); }
void fireRQChange() { EventBus::instance().fire(EventRQChange()); }
void fireMarginRate() { EventBus::instance().fire(EventMarginRate()); }
void fireLoginOutRefresh() { EventBus::instance().fire(EventLoginOutRefresh()); }
void fireMarket(std::shared_ptr<const YsHqInfo> quote) { EventBus::instance().fire(EventMarket(std::move(quote))); }

}  // namespace SocketEnvironment

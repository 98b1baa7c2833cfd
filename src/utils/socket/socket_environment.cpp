/*
 * Hands the sockets' questions to the stored preferences and their events to SocketPushes. It
 * keeps no state of its own: each call asks SharedPrefs anew, so a login or sign-out stored
 * between two connection attempts is seen by the second.
 */
#include "utils/socket/socket_environment.h"

#include "utils/eventbus/socket_pushes.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

namespace SocketEnvironment {

QString token() { return SharedPrefs::getString(PrefKeys::kToken); }
qint64 userId() { return SharedPrefs::getInt(PrefKeys::kUserId); }

// The signed-in flag is the preference behind DBManager::isEmailLogin; read
// directly so that the sockets need no database file.
bool isEmailLogin() { return SharedPrefs::getBool(PrefKeys::kEmailLogin, false); }

void fireOrderRefresh() { SocketPushes::announce(SocketPushes::Push::kOrderRefresh); }
void firePositionRefresh() { SocketPushes::announce(SocketPushes::Push::kPositionRefresh); }
void fireAssetRefresh() { SocketPushes::announce(SocketPushes::Push::kAssetRefresh); }
void fireMessageRefresh() { SocketPushes::announce(SocketPushes::Push::kMessageRefresh); }
void fireRQChange() { SocketPushes::announce(SocketPushes::Push::kRQChange); }
void fireMarginRate() { SocketPushes::announce(SocketPushes::Push::kMarginRate); }
// Unlike the other events this one carries data: the shared pointer is moved on, and its const
// record cannot be changed through it by a receiver.
void fireMarket(std::shared_ptr<const YsHqInfo> quote) { SocketPushes::announceQuote(std::move(quote)); }
void fireConnectionChanged() { SocketPushes::announce(SocketPushes::Push::kConnectionChanged); }

}  // namespace SocketEnvironment

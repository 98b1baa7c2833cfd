#pragma once

// The two ways the settings dialog ends a session. Neither fires
// EventLoginOutRefresh nor deletes the stored user or trade accounts.
namespace SettingSignOut {

// After a password change or an account-closing request (no server call):
// close the top-most dialog (the settings dialog), close the trade socket,
// disconnect the quote socket, clear "emailLogin", show "/login".
void local();

// After the server accepted the sign-out: restore a maximised window, close
// the settings dialog, clear "emailLogin", close both sockets, show "/login".
void afterServer();

}  // namespace SettingSignOut

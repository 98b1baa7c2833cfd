#pragma once

// The two ways the settings dialog ends a session, both through the one
// session end (SessionEnd::endSession): the dialog closes with every other
// one, both sockets end their sessions, "emailLogin" is cleared, the
// sign-out is announced and "/login" shows. Neither deletes the stored user
// or trade accounts.
namespace SettingSignOut {

// After a password change or an account-closing request (no server call).
void local();

// After the server accepted the sign-out: a maximised window is first made
// normal.
void afterServer();

}  // namespace SettingSignOut

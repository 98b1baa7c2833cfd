#pragma once

// The account-settings tab, read from the stored user once per opening.
struct AccountSafetyState {
  bool grantLoginState = false;   // automatic trade-account login authorised
  bool algoSwitchOn = false;      // the algorithmic-trading switch shows on
  bool algoSwitchEnabled = true;  // false: disabled for this user
  bool showAccountCancel = true;  // the account-closing section is shown
  bool loaded = false;            // the stored user has been read
};

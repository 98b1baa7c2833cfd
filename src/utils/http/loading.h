#pragma once

// The REST client's loading indicator. Shows and dismissals are not counted:
// every call that showed it dismisses it once when it ends. Dismissing
// touches only the loading indicator, never a notice or a dialog, so that an
// overlapping call cannot close a dialog the user is filling in.
class Loading {
 public:
  static void show();
  static void dismiss();
};

#pragma once

// The settings dialog's tab frame: which tab is shown (0 basic information,
// 1 account settings, 2 display, 3 version).
struct SettingHeadlineState {
  int segSelectIndex = 0;
};

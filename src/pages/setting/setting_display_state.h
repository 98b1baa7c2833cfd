#pragma once

// The display tab: the language (0 Simplified Chinese, 1 English) and the
// theme (0 dark, 1 light) as stored.
struct SettingDisplayState {
  int languageIndex = 0;
  bool darkSelected = true;
  int themeIndex = 0;
};

#pragma once

#include "common/theme_data.h"

#include <functional>

// The theme of the running application, decided by the preference
// "topicColor" (2 dark, 1 light; read with default 2 here).
class ThemeUtils {
 public:
  enum class ThemeMode { Light, Dark };

  // True for "topicColor" 2; for any other value, whether the application's
  // current theme is dark.
  static bool isDark();
  // Light when "topicColor" is 1, dark otherwise.
  static ThemeMode getLocalProfileAboutThemeModel();
  static ThemeData getLocalProfileAboutThemeData();

  // Applies the stored theme now (palette and font), then, 250 ms
  // later on the clock seam, asks the shell to rebuild and fires EventNight.
  static void changeTheme();
  // Only the delayed half: rebuild and EventNight after 250 ms.
  static void updateTheme();

  // Whether the theme last applied to the application is dark (dark until
  // the first change).
  static bool applicationThemeIsDark();

  // The shell's whole-application rebuild; nothing until it installs one.
  static void setRebuildHook(std::function<void()> hook);

  static constexpr qint64 kUpdateDelayMs = 250;
};

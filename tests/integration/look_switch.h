#pragma once

#include "common/theme_utils.h"
#include "support/event_loop_wait.h"
#include "utils/eventbus/display_changes.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <QObject>

// Puts the running client into another theme and language the way the
// settings do: the theme change is waited for (it lands a frame later), the
// language is announced at once. False when the theme never arrived.
inline bool switchLook(qint64 topicColor, const char* locale) {
  bool themed = false;
  // Goes with `themed`, also when the theme never arrived.
  QObject listener;
  DisplayChanges::onTheme(&listener, [&] { themed = true; });
  SharedPrefs::setInt(QString::fromLatin1(PrefKeys::kTopicColor), topicColor);
  ThemeUtils::changeTheme();
  if (!waitUntil([&] { return themed; })) return false;
  Texts::setLocale(QString::fromLatin1(locale));
  DisplayChanges::announceLanguage();
  return true;
}

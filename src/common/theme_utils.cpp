#include "common/theme_utils.h"

#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "utils/seams/clock.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/sp_util.h"

#include <QFont>
#include <QGuiApplication>

namespace {

bool& appliedDark() {
  static bool dark = true;
  return dark;
}

std::function<void()>& rebuildHook() {
  static std::function<void()> hook;
  return hook;
}

qint64 storedTopicColor() { return SPUtil::instance().get(QString::fromLatin1(PrefKeys::kTopicColor), 2); }

}  // namespace

bool ThemeUtils::isDark() { return storedTopicColor() == 2 || applicationThemeIsDark(); }

ThemeUtils::ThemeMode ThemeUtils::getLocalProfileAboutThemeModel() {
  return storedTopicColor() == 1 ? ThemeMode::Light : ThemeMode::Dark;
}

ThemeData ThemeUtils::getLocalProfileAboutThemeData() {
  return storedTopicColor() == 1 ? ThemeData::light() : ThemeData::darkTheme();
}

bool ThemeUtils::applicationThemeIsDark() { return appliedDark(); }

void ThemeUtils::setRebuildHook(std::function<void()> hook) { rebuildHook() = std::move(hook); }

void ThemeUtils::changeTheme() {
  const ThemeMode mode = getLocalProfileAboutThemeModel();
  const ThemeData data = getLocalProfileAboutThemeData();
  appliedDark() = mode == ThemeMode::Dark;
  // Palette and font only: an application-wide style sheet would replace the
  // shell's own; toggles take ThemeData::styleSheet where they are built.
  // Set on the GUI application: widgets follow its palette and font exactly as
  // they follow QApplication's, and the core layer links no widgets.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::setPalette(data.palette());
    QFont font = QGuiApplication::font();
    font.setFamily(data.fontFamily);
    QGuiApplication::setFont(font);
  }
  updateTheme();
}

void ThemeUtils::updateTheme() {
  Seams::clock().singleShot(QCoreApplication::instance(), kUpdateDelayMs, [] {
    if (const auto& hook = rebuildHook()) hook();
    DisplayChanges::announceTheme();
  });
}

#include "pages/setting/setting_display_logic.h"

#include "common/theme_utils.h"
#include "customers/customer_config_manager.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/sharedprefs/sp_util.h"
#include "utils/translation/texts.h"

#include <QLocale>

namespace {

constexpr qint64 kLight = 1;
constexpr qint64 kDark = 2;

std::optional<bool>& hideOverride() {
  static std::optional<bool> hide;
  return hide;
}

}  // namespace

void SettingDisplayLogic::readStored() {
  state_->languageIndex = SharedPrefs::getInt(QString::fromLatin1(PrefKeys::kLanguage), 0) == 1 ? 1 : 0;
  state_->themeIndex = SharedPrefs::getInt(QString::fromLatin1(PrefKeys::kTopicColor), 0) == kLight ? 1 : 0;
  update();
}

void SettingDisplayLogic::getLanguageButton(int index) {
  state_->languageIndex = index;
  const QString locale = index == 0 ? QStringLiteral("zh_CN") : QStringLiteral("en_US");
  QLocale::setDefault(QLocale(locale));
  Texts::setLocale(locale);
  SharedPrefs::setInt(QString::fromLatin1(PrefKeys::kLanguage), index);
  DisplayChanges::announceLanguage();
  update();
}

void SettingDisplayLogic::getThemeSet(int index) {
  state_->themeIndex = index;
  state_->darkSelected = index == 0;
  SPUtil::instance().setInt(state_->darkSelected ? kDark : kLight);
  ThemeUtils::changeTheme();
  update();
}

bool SettingDisplayLogic::showSkinSetting() {
  if (hideOverride()) return !*hideOverride();
  return CustomerConfigManager::isInitialized() && !CustomerConfigManager::customerConfig().hideSkinSetting();
}

void SettingDisplayLogic::setHideSkinSettingOverride(std::optional<bool> hide) { hideOverride() = hide; }

#pragma once

#include "pages/setting/setting_display_state.h"
#include "router/qd_logic.h"

#include <memory>
#include <optional>

// Controller of the display tab: language and theme choices, applied at
// once and kept in the preferences.
class SettingDisplayLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit SettingDisplayLogic(SettingDisplayState* state = new SettingDisplayState()) : state_(state) {}

  SettingDisplayState* state() const { return state_.get(); }

  void onInit() override { readStored(); }
  // Reads both choices from the preference store (a stored value of the
  // wrong type shows the first choice).
  void readStored();

  // Switches the texts to the language, stores "language" and fires
  // EventLanguage.
  void getLanguageButton(int index);
  // Stores "topicColor" (2 dark, 1 light) and applies the theme; the
  // application rebuilds and EventNight follows 250 ms later.
  void getThemeSet(int index);

  // Whether the theme choice is offered (the customer's switch).
  static bool showSkinSetting();
  // Tests choose the switch; nothing restores the customer's.
  static void setHideSkinSettingOverride(std::optional<bool> hide);

 private:
  std::unique_ptr<SettingDisplayState> state_;
};

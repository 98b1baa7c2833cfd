#pragma once

#include "pages/setting/setting_display_logic.h"
#include "pages/setting/setting_tab_page.h"

#include <QList>
#include <QPointer>

class QLabel;
class RadioListTileSuper;

// The display tab: the language choice, the theme choice where the customer
// offers it, and the restart hint.
class SettingDisplayPage final : public SettingTabPage {
 public:
  static constexpr int kTop = 15;
  static constexpr int kInset = 20;
  static constexpr int kTitleHeight = 20;
  static constexpr int kRowHeight = 30;
  static constexpr int kChoiceWidth = 140;
  static constexpr int kSectionGap = 15;
  static constexpr int kHintFontSize = 14;

  explicit SettingDisplayPage(QWidget* parent = nullptr);

  // Sets the texts and choices of the widgets in place.
  void rebuild() override;

  SettingDisplayLogic* logic() const { return logic_; }
  // Language choices then, when shown, theme choices.
  QList<RadioListTileSuper*> languageChoices() const { return language_; }
  QList<RadioListTileSuper*> themeChoices() const { return theme_; }

 private:
  void build();
  static QStringList themeTitles();

  QPointer<SettingDisplayLogic> logic_;
  QWidget* content_ = nullptr;
  QWidget* languageTitle_ = nullptr;
  QWidget* themeTitle_ = nullptr;
  QLabel* hint_ = nullptr;
  QList<RadioListTileSuper*> language_;
  QList<RadioListTileSuper*> theme_;
};

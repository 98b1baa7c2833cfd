#pragma once

#include "pages/setting/setting_headline_logic.h"

#include <QPointer>
#include <QWidget>

#include <array>

class ButtonSegmentPage;
class QStackedWidget;
class QVBoxLayout;
class SettingTabPage;

// The settings dialog's tab frame: the tab row, a divider and the body of
// the selected tab. Tab pages are built when first shown; they and their
// controllers belong to `ownerId` in the controller registry, so that the
// dialog releases them all when it goes.
class SettingHeadlinePage final : public QWidget {
 public:
  // The tab row (30), the divider (1) and a whole tab page (346).
  static constexpr int kHeight = 377;
  static constexpr int kDivider = 1;

  SettingHeadlinePage(int ownerId, QWidget* parent = nullptr);

  SettingHeadlineLogic* logic() const { return logic_; }
  ButtonSegmentPage* tabRow() const { return row_; }
  SettingTabPage* currentTab() const;

 private:
  void rebuild();
  // After a live language switch: the tab titles and every tab built.
  void retranslate();
  SettingTabPage* tab(int index);

  int ownerId_;
  QPointer<SettingHeadlineLogic> logic_;
  QVBoxLayout* layout_;
  ButtonSegmentPage* row_ = nullptr;
  QStackedWidget* body_;
  std::array<SettingTabPage*, SettingHeadlineLogic::kTabCount> tabs_{};
};

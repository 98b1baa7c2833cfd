#pragma once

#include "pages/setting/setting_headline_state.h"
#include "router/qd_logic.h"

#include <QStringList>

#include <memory>

// Controller of the settings dialog's tab frame. A new one comes with every
// opening, so the dialog always opens on the first tab.
class SettingHeadlineLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr int kTabCount = 4;

  explicit SettingHeadlineLogic(SettingHeadlineState* state = new SettingHeadlineState()) : state_(state) {}

  SettingHeadlineState* state() const { return state_.get(); }

  // A tap on a tab, also on the one already shown: stores it and rebuilds.
  void select(int index);

  // The tab titles, looked up now.
  static QStringList titles();
  // "assets/pc/images/" + the tab's icon, the "_select" one when selected.
  static QString iconPath(int index, bool selected);

 private:
  std::unique_ptr<SettingHeadlineState> state_;
};

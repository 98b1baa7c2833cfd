/*
 * Declares a settings tab that keeps pointers to its widgets, so that an update can change them
 * without building a new tree.
 */
#pragma once

#include "pages/setting/setting_tab_page.h"
#include "pages/setting/version_info_logic.h"

#include <QPointer>

class QLabel;
class QPushButton;

// The version tab: title, "版本：<version>" and "检查更新".
class VersionInfoPage final : public SettingTabPage {
 public:
  static constexpr int kTop = 15;
  static constexpr int kTitleInset = 20;
  static constexpr int kTitleHeight = 20;
  static constexpr int kRowTop = 30;
  static constexpr int kRowInset = 30;
  static constexpr int kButtonGap = 60;
  static constexpr int kButtonMinWidth = 80;
  static constexpr int kButtonHeight = 32;
  static constexpr int kButtonRadius = 2;

  explicit VersionInfoPage(QWidget* parent = nullptr);

  // Sets the texts in place.
  void rebuild() override;

  // Null once the controller has been deleted.
  VersionInfoLogic* logic() const { return logic_; }
  QLabel* versionLabel() const { return version_; }
  QPushButton* checkButton() const { return check_; }

 private:
  void build();
  QString versionText() const;

  // Guarded, because the page does not own the controller and may outlast it.
  QPointer<VersionInfoLogic> logic_;
  // This and the widgets below are freed through Qt's parent chain, not by the page itself.
  QWidget* content_ = nullptr;
  QWidget* title_ = nullptr;
  QLabel* version_ = nullptr;
  QPushButton* check_ = nullptr;
};

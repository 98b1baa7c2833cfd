#pragma once

#include "widgets/dialog/dialog.h"

class BaseDialogTitleBar;
class SettingHeadlinePage;

// The settings dialog opened by the gear of the navigation rail: title bar
// "设置" over the four tabs. A tap outside closes it. Every opening starts on
// the first tab with new tab controllers; closing releases them.
class SettingDialog final : public Dialog {
 public:
  static constexpr int kWidth = 528;
  static constexpr int kHeight = 416;
  static constexpr int kGap = 1;

  explicit SettingDialog(QWidget* parent = nullptr);
  ~SettingDialog() override;

  // Builds the dialog over the window of `parent` and shows it.
  static SettingDialog* open(QWidget* parent);

  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  SettingHeadlinePage* headline() const { return headline_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void release();

  int ownerId_;
  BaseDialogTitleBar* titleBar_;
  SettingHeadlinePage* headline_;
};

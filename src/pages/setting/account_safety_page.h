/*
 * Declares the account-safety tab, its measures and read access to the widgets on show. The page
 * owns the widgets and the controller holds the settings state, so the members here are mostly
 * pointers into the present body. They change whenever rebuild() makes a new tree, so callers
 * should fetch them again after an update.
 */
#pragma once

#include "pages/setting/account_safety_logic.h"
#include "pages/setting/setting_tab_page.h"

#include <QPointer>

class QPushButton;
class QLabel;

// The account-settings tab: by the main window's trade-account login kind,
// the safety page (2), UnLoginAccountPage (1) or UnopenAccountPage (other).
class AccountSafetyPage final : public SettingTabPage {
 public:
  static constexpr int kInset = 20;
  static constexpr int kTop = 15;
  static constexpr int kTitleHeight = 20;
  static constexpr int kRowGap = 12;
  static constexpr int kSectionGap = 18;
  static constexpr int kBoxWidth = 220;
  static constexpr int kBoxHeight = 26;
  static constexpr int kButtonMinWidth = 50;
  static constexpr int kButtonHeight = 26;
  // Used for both switch labels, whose texts are longer than the password labels.
  static constexpr int kSwitchRowWidth = 300;
  static constexpr int kInfoSize = 16;

  explicit AccountSafetyPage(QWidget* parent = nullptr);

  void rebuild() override;

  AccountSafetyLogic* logic() const { return logic_; }
  // The shown parts; null when not on the page shown now.
  QWidget* body() const { return content_; }
  QPushButton* tradePwdButton() const { return tradePwd_; }
  QPushButton* loginPwdButton() const { return loginPwd_; }
  QPushButton* grantSwitch() const { return grant_; }
  QPushButton* algoSwitch() const { return algo_; }
  QPushButton* closeAccountButton() const { return closeAccount_; }

 private:
  QWidget* buildSafetyPage();
  void showGrant(bool granted);
  void installOpeners();

  // Turns null by itself when the controller is deleted, which is why rebuild() tests it before
  // use.
  QPointer<AccountSafetyLogic> logic_;
  QWidget* content_ = nullptr;
  // Key of the tree on show; empty until the first rebuild().
  QString builtShape_;
  // This and the four pointers below are set by buildSafetyPage() and reset by rebuild().
  QPushButton* tradePwd_ = nullptr;
  QPushButton* loginPwd_ = nullptr;
  QPushButton* grant_ = nullptr;
  QPushButton* algo_ = nullptr;
  QPushButton* closeAccount_ = nullptr;
};

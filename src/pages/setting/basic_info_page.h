/*
 * Declares the basic-information tab with its measures and read access to its labels and buttons.
 * The controller signals that data has changed, and the page answers in rebuild() by rewriting the
 * labels or making the tree again. The widget pointers are therefore good until the next change of
 * language or theme.
 */
#pragma once

#include "pages/setting/basic_info_logic.h"
#include "pages/setting/setting_tab_page.h"

#include <QPointer>

class QLabel;
class QPushButton;

// The basic-information tab: the account card, the masked phone and e-mail
// with their change buttons, and "退出登录".
class BasicInfoPage final : public SettingTabPage {
 public:
  static constexpr int kTop = 15;
  static constexpr int kInset = 20;
  static constexpr int kTitleHeight = 20;
  static constexpr int kCardTop = 20;
  static constexpr int kCardInset = 30;
  static constexpr int kCardHeight = 56;
  static constexpr int kCardRadius = 6;
  // In the 56 px card this leaves 14 px of height, 7 above and 7 below the centred logo.
  static constexpr int kLogoWidth = 42;
  static constexpr int kNameFontSize = 16;
  static constexpr int kNameGap = 5;
  static constexpr int kGenderSize = 16;
  static constexpr int kIdGap = 30;
  static constexpr int kRowsTop = 30;
  static constexpr int kRowGap = 20;
  static constexpr int kBoxWidth = 250;
  static constexpr int kBoxHeight = 26;
  static constexpr int kButtonMinWidth = 50;
  static constexpr int kButtonHeight = 32;
  static constexpr int kSignOutTop = 60;
  static constexpr int kSignOutWidth = 150;
  static constexpr int kSignOutHeight = 26;

  explicit BasicInfoPage(QWidget* parent = nullptr);

  // Can be called at any time after construction; with language and theme unchanged it keeps the
  // widgets and their connections.
  void rebuild() override;

  BasicInfoLogic* logic() const { return logic_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* genderIcon() const { return gender_; }
  QLabel* idLabel() const { return id_; }
  QLabel* accountLabel() const { return account_; }
  QLabel* phoneBox() const { return phone_; }
  QLabel* emailBox() const { return email_; }
  QPushButton* phoneButton() const { return phoneButton_; }
  QPushButton* emailButton() const { return emailButton_; }
  QPushButton* signOutButton() const { return signOut_; }

  // The gender picture of a user record (none: the man's).
  static QString genderIconPath(const std::optional<QString>& male, bool hasUser);

 private:
  QWidget* buildCard(QWidget* parent);
  void showValues();

  // A weak pointer, as the controller is handed to the registry and is not a child created under
  // this page.
  QPointer<BasicInfoLogic> logic_;
  // Root of the present tree; null just before the first rebuild().
  QWidget* content_ = nullptr;
  QString builtShape_;  // language and theme the tree was made in
  // The label and button pointers from here on lead into content_ and are set again with each new
  // tree.
  QLabel* name_ = nullptr;
  QLabel* gender_ = nullptr;
  QLabel* id_ = nullptr;
  QLabel* account_ = nullptr;
  QLabel* phone_ = nullptr;
  QLabel* email_ = nullptr;
  QPushButton* phoneButton_ = nullptr;
  QPushButton* emailButton_ = nullptr;
  QPushButton* signOut_ = nullptr;
};

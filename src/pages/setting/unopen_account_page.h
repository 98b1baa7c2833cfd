#pragma once

#include <QWidget>

class QPushButton;

// The account-settings tab of a user without a securities account: a way to
// the account-opening page. Its texts read the same in every language.
class UnopenAccountPage final : public QWidget {
 public:
  static constexpr int kButtonWidth = 100;
  static constexpr int kButtonHeight = 34;

  explicit UnopenAccountPage(QWidget* parent = nullptr);

  QPushButton* button() const { return button_; }
  // Opens the customer's account-opening page in the system browser; a
  // failure is logged.
  static void openAccount();

 private:
  QPushButton* button_;
};

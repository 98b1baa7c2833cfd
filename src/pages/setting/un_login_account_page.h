#pragma once

#include <QWidget>

class QPushButton;

// The account-settings tab of a user whose securities account is opened but
// not logged in. Its texts read the same in every language.
class UnLoginAccountPage final : public QWidget {
 public:
  static constexpr int kButtonWidth = 110;
  static constexpr int kButtonHeight = 34;

  explicit UnLoginAccountPage(QWidget* parent = nullptr);

  QPushButton* button() const { return button_; }

 private:
  QPushButton* button_;
};

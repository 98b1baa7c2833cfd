#pragma once

#include "common/fixed_colors.h"
#include "pages/login/login_logic.h"

#include <QPointer>
#include <QWidget>

class LoginWindowButtons;
class QLabel;
class QStackedLayout;

// The sign-in window: the customer's picture at the left, the pane the
// controller chose at the right, the window buttons over everything. A pane
// is rebuilt when the pane, the mode or a password's visibility changes, and
// otherwise follows the state in place.
class LoginPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr QRgb kGround = FixedColors::kSignInGround;

  // `logic`: the controller to register (the gallery's); none makes the real one.
  explicit LoginPage(QWidget* parent = nullptr, LoginLogic* logic = nullptr);

  LoginState* state() const { return state_; }
  LoginLogic* logic() const { return logic_; }
  QWidget* pane() const { return pane_; }
  QLabel* picture() const { return picture_; }
  LoginWindowButtons* windowButtons() const { return buttons_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onUpdate();
  void rebuildPane();
  QString shapeKey() const;

  QPointer<LoginLogic> logic_;
  LoginState* state_ = nullptr;
  QLabel* picture_ = nullptr;
  QWidget* right_ = nullptr;
  QPointer<QWidget> pane_;
  LoginWindowButtons* buttons_ = nullptr;
  QString shownShape_;
};

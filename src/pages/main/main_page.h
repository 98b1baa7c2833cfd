#pragma once

#include "pages/main/main_logic.h"

#include <QWidget>

// Page of the main window: registers its controller and keeps the controller's state.
// An empty stand-in until the screen is built.
class MainPage : public QWidget {
  Q_OBJECT
 public:
  explicit MainPage(QWidget* parent = nullptr);

  MainState* state() const { return state_; }

 private:
  MainState* state_ = nullptr;
};

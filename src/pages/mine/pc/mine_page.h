#pragma once

#include "pages/mine/pc/mine_logic.h"

#include <QWidget>

// Page of the funds page: registers its controller and keeps the controller's state.
// An empty stand-in until the screen is built.
class MinePage : public QWidget {
  Q_OBJECT
 public:
  explicit MinePage(QWidget* parent = nullptr);

  MineState* state() const { return state_; }

 private:
  MineState* state_ = nullptr;
};

#pragma once

#include "pages/optional/optional_logic.h"

#include <QWidget>

// Page of the watchlist: registers its controller and keeps the controller's state.
// An empty stand-in until the screen is built.
class OptionalPage : public QWidget {
  Q_OBJECT
 public:
  explicit OptionalPage(QWidget* parent = nullptr);

  OptionalState* state() const { return state_; }

 private:
  OptionalState* state_ = nullptr;
};

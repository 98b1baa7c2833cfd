#pragma once

#include "pages/message/message_logic.h"

#include <QWidget>

// Page 5 of the main window: registers its controller and keeps the controller's state.
// An empty stand-in until the screen is built.
class MessagePage : public QWidget {
  Q_OBJECT
 public:
  explicit MessagePage(QWidget* parent = nullptr);

  MessageState* state() const { return state_; }

 private:
  MessageState* state_ = nullptr;
};

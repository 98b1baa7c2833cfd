#pragma once

#include "pages/message/message_state.h"
#include "router/qd_logic.h"

#include <memory>

// Controller of the message centre; a stand-in that only holds its state so that the
// main window and the registry already know its type.
class MessageLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit MessageLogic(MessageState* state = new MessageState()) : state_(state) {}

  MessageState* state() const { return state_.get(); }

 private:
  std::unique_ptr<MessageState> state_;
};

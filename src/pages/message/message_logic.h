#pragma once

#include "pages/main/main_state.h"
#include "pages/message/message_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <memory>

class BaseResponse;
struct RespMessage;

// Controller of the message centre (page 5 of the main window): loads the
// notices of the chosen filter when the page view arrives at the page, keeps
// the ticks, marks notices read or deletes them, and opens a notice. Every
// reply is bound to the controller: once it is closed or gone, late replies
// change nothing. Views follow the signals; the controller holds no widget.
class MessageLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr int kMessagePage = MainState::kMessage;
  static constexpr int kPageSize = 100;

  explicit MessageLogic(MessageState* state = new MessageState());
  ~MessageLogic() override;

  MessageState* state() const { return state_.get(); }

  void onInit() override;
  void onClose() override;

  // Reloads the first notices of the filter in force, when the securities
  // account is logged in.
  void _getMessageList();

  // The filter list: open it, close it without a choice, choose row `i`.
  void showMessageType();
  void closeMessageType();
  void chooseMessageType(int i);

  void isAllSelect(bool flag);
  void messageSingleSelect(int i);
  // The bar's buttons: marks the ticked notices read (1) or deletes them (2).
  void updateMessage(int state);
  // Marks one notice read, with no toast on success.
  void updateMessage2(qint64 id);
  void messageDetail(const MessageInfo& info);
  // A tap on notice `i` outside its header line: mark it read and open it.
  void openMessage(int i);

 Q_SIGNALS:
  // The whole list was replaced.
  void listChanged();
  // Every tick changed (select-all).
  void ticksChanged();
  // Only the tick of row `row` changed.
  void rowChanged(int row);
  void messageTypeListRequested();
  void messageDetailRequested(const MessageInfo& info);

 private:
  void sendUpdate(const QList<qint64>& ids, int state, bool toastOnSuccess);
  void applyReply(const RespMessage& reply);
  void refreshUnreadDot();

  std::unique_ptr<MessageState> state_;
  EventSubscription streamMessage_;
};

#pragma once

#include "pages/message/message_logic.h"

#include <QPointer>
#include <QWidget>

class EmptyState;
class QFrame;
class MessageButtonPage;
class MessageListPage;

// Page 5 of the main window, the message centre: the action bar, a
// separator and the notice rows, or where there is none, the empty state.
// Its constructor creates and registers the controller; the page draws the
// controller's state and forwards input.
class MessagePage : public QWidget {
  Q_OBJECT
 public:
  explicit MessagePage(QWidget* parent = nullptr);

  MessageLogic* logic() const { return logic_; }
  MessageState* state() const { return logic_ ? logic_->state() : nullptr; }
  MessageButtonPage* buttonPage() const { return buttons_; }
  MessageListPage* listPage() const { return list_; }
  EmptyState* emptyState() const { return empty_; }
  bool showsEmptyState() const;

 private:
  void openMessageTypeList();
  // The rows, or the empty state where there are none.
  void showList();
  // The colours of the theme in force.
  void restyle();

  QPointer<MessageLogic> logic_;
  MessageButtonPage* buttons_ = nullptr;
  QFrame* separator_ = nullptr;
  MessageListPage* list_ = nullptr;
  EmptyState* empty_ = nullptr;
};

#pragma once

#include "services/bean/login/message_info.h"

#include <QList>

// What the message centre shows: the filter in force, the notices of that
// filter (once a read of it came back), whether the filter list is open and
// whether every notice is ticked.
struct MessageState {
  static constexpr int kAll = 0;
  static constexpr int kRead = 1;
  static constexpr int kUnread = 2;

  int index = kAll;
  QList<MessageInfo> messageList;
  // A read of the notices came back: until then an empty list says nothing.
  bool listRead = false;
  bool dropDown = false;
  bool isAll = false;
};

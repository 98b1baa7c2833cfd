#pragma once

#include "widgets/dialog/dialog.h"

#include "services/bean/login/message_info.h"

class BaseDialogTitleBar;
class NoticeTextBrowser;
class QLabel;

// One notice in full, 732 × 700, over the window: its title, the time it was
// published and its body. A tap outside the panel or the title bar's cross
// closes it.
class MessageDetailPage final : public Dialog {
  Q_OBJECT
 public:
  MessageDetailPage(QWidget* window, const MessageInfo& info);

  // Opens the dialog over `window` without waiting.
  static MessageDetailPage* presentOver(QWidget* window, const MessageInfo& info);

  BaseDialogTitleBar* titleBar() const { return titleBar_; }
  QLabel* noticeTitle() const { return title_; }
  QLabel* timeLine() const { return time_; }
  NoticeTextBrowser* body() const { return body_; }

 private:
  BaseDialogTitleBar* titleBar_;
  QLabel* title_;
  QLabel* time_;
  NoticeTextBrowser* body_;
};

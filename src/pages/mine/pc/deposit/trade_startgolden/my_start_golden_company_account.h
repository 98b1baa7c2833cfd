#pragma once

#include "widgets/dialog/dialog.h"

class NoticeTextBrowser;

// "公司银行账户": the broker's receiving account as the server's HTML, over
// the offline deposit. The HTML loads nothing and follows no link by itself.
// Its close button closes only this dialog; a tap outside does nothing.
class MyStartGoldenCompanyAccount final : public Dialog {
 public:
  static constexpr int kWidth = 460;
  static constexpr int kPadding = 20;
  static constexpr int kMaxBodyHeight = 420;

  MyStartGoldenCompanyAccount(QWidget* window, const QString& html);

  NoticeTextBrowser* body() const { return body_; }

 private:
  NoticeTextBrowser* body_;
};

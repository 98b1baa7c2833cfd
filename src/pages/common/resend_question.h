#pragma once

#include <functional>

class CommonDialog;
class QWidget;

// The question before a request is sent again while an earlier one to the
// same place is of unknown outcome: "上一笔提交结果未知，可能已被受理，确定
// 再次提交吗？" with "取消" and "确定". `answer` runs once: true for "确定",
// false when the dialog goes any other way (its cancel or close button,
// Escape, the session's end).
namespace ResendQuestion {
// Over the window in front.
void ask(std::function<void(bool send)> answer);
// Over `window`; answers the dialog shown.
CommonDialog* open(QWidget* window, std::function<void(bool send)> answer);
}  // namespace ResendQuestion

#include "pages/common/resend_question.h"

#include "utils/translation/texts.h"
#include "widgets/dialog/common_dialog.h"

#include <QApplication>

#include <memory>
#include <utility>

void ResendQuestion::ask(std::function<void(bool send)> answer) {
  open(QApplication::activeWindow(), std::move(answer));
}

CommonDialog* ResendQuestion::open(QWidget* window, std::function<void(bool send)> answer) {
  // Taken by whichever comes first: "确定" runs before the closed dialog is
  // deleted, any other way out only deletes it.
  auto once = std::make_shared<std::function<void(bool)>>(std::move(answer));
  const auto give = [once](bool send) {
    const std::function<void(bool)> take = std::exchange(*once, nullptr);
    if (take) take(send);
  };
  auto* dialog = Dialog::presentNew<CommonDialog>(
      window, Texts::tr(QStringLiteral("提示")),
      Texts::tr(QStringLiteral("上一笔提交结果未知，可能已被受理，确定再次提交吗？")), [give] { give(true); });
  dialog->setObjectName(QStringLiteral("ResendQuestion"));
  QObject::connect(dialog, &QObject::destroyed, [give] { give(false); });
  return dialog;
}

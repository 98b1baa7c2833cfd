/*
 * Builds a dialog that explains a ratio change and asks for consent, with one button that closes
 * it and runs the caller's callback. The callback is held until the first press of that button and
 * is given up there, so it runs at most once. Closing by the title bar leaves it unused, and a tap
 * on the backdrop is ignored.
 */
#include "pages/mine/pc/finance/finance_apply_backups.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FinanceApplyBackups::FinanceApplyBackups(QWidget* window, std::function<void()> onConfirm)
    : Dialog(window, Backdrop::IgnoreTaps), onConfirm_(std::move(onConfirm)) {
  namespace M = FinanceMetrics;
  setObjectName(QStringLiteral("FinanceApplyBackups"));
  const FinanceColors& colors = FinanceColors::current();
  panel()->setFixedWidth(M::kDialogWidth);
  panelLayout()->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("融资变更确认")), [this] { close(); }, panel()));
  panelLayout()->addWidget(FinanceWidgets::divider(colors.line, panel()));
  auto* body = new QVBoxLayout();
  body->setContentsMargins(M::kDialogSide, M::kBackupsTop, M::kDialogSide, M::kDialogSide);
  body->setSpacing(M::kBackupsQuestionGap);
  body->addWidget(FinanceWidgets::paragraph(Texts::tr(QStringLiteral("融资变更文本提示")), {}, M::kBackupsLine,
                                            M::kDialogPx, colors.strongText, panel()));
  body->addWidget(FinanceWidgets::paragraph(Texts::tr(QStringLiteral("是否确认申请变更?")), {}, M::kBackupsLine,
                                            M::kDialogPx, colors.strongText, panel()));
  panelLayout()->addLayout(body);
  confirm_ = FinanceWidgets::filledButton(Texts::tr(QStringLiteral("确定")), colors.confirmGround, colors.onAccent,
                                          M::kSubmitWidth, M::kSubmitHeight, panel());
  confirm_->setObjectName(QStringLiteral("confirmButton"));
  connect(confirm_, &QPushButton::clicked, this, [this] {
    // Closed first: a second click reaches nothing.
    std::function<void()> confirm = std::exchange(onConfirm_, nullptr);
    close();
    // An empty std::function throws when called, so the test also covers a caller who passed none.
    if (confirm) confirm();
  });
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(confirm_);
  buttons->addStretch(1);
  panelLayout()->addLayout(buttons);
  panelLayout()->addSpacing(M::kDialogSide);
}

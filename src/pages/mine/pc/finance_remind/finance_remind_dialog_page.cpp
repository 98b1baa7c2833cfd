/*
 * Lays out the expiry reminder and ties its two buttons to closing and to the request. One button
 * closes the dialog at once; the other calls financeExpireRemind() of the controller, whose
 * sendingChanged disables that button while the request runs, and whose answer closes the dialog
 * on success. After a failure the dialog stays open with the button enabled again, so the user can
 * retry.
 */
#include "pages/mine/pc/finance_remind/finance_remind_dialog_page.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_widgets.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

QString FinanceRemindDialogPage::messageText(const QString& expireDate) {
  return Texts::tr(QStringLiteral("融资合同到期1")) + expireDate + Texts::tr(QStringLiteral("融资合同到期2"));
}

FinanceRemindDialogPage::FinanceRemindDialogPage(const QString& expireDate, qint64 applyId, QWidget* window)
    : Dialog(window, Backdrop::IgnoreTaps), logic_(new FinanceRemindDialogLogic(expireDate, applyId)) {
  namespace M = FinanceMetrics;
  setObjectName(QStringLiteral("FinanceRemindDialogPage"));
  // The controller is made without a parent; this ties its lifetime to the dialog.
  logic_->setParent(this);
  const FinanceColors& colors = FinanceColors::current();
  // 186 high; a longer translation makes it taller instead of being cut.
  panel()->setFixedWidth(M::kRemindWidth);
  panel()->setMinimumHeight(M::kRemindHeight);
  panelLayout()->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("提示")), [this] { close(); }, panel()));
  message_ = MineWidgets::label(messageText(expireDate), M::kDialogPx, colors.text, panel());
  message_->setWordWrap(true);
  // The stretch of 1 gives the message the spare height, which keeps the buttons at the bottom.
  panelLayout()->addLayout(
      FinanceWidgets::inset(message_, M::kRemindInset, M::kRemindInset, M::kRemindInset, M::kRemindInset), 1);

  never_ = FinanceWidgets::filledButton(Texts::tr(QStringLiteral("不再提醒")), colors.neverRemind, colors.white,
                                        M::kRemindButtonWidth, M::kRemindButtonHeight, panel());
  never_->setObjectName(QStringLiteral("neverButton"));
  known_ = FinanceWidgets::filledButton(Texts::tr(QStringLiteral("知道了")), colors.accent, colors.onAccent,
                                        M::kRemindButtonWidth, M::kRemindButtonHeight, panel());
  known_->setObjectName(QStringLiteral("knownButton"));
  connect(known_, &QPushButton::clicked, this, &QWidget::close);
  connect(never_, &QPushButton::clicked, logic_, [this] {
    // The reply can come after the dialog is gone; the guarded pointer is then null and nothing is
    // closed.
    logic_->financeExpireRemind([self = QPointer<FinanceRemindDialogPage>(this)](bool ok) {
      if (self && ok) self->close();
    });
  });
  // Runs at both ends of a request: the button goes off when it starts and on when it ends, before
  // the callback above is called.
  connect(logic_, &FinanceRemindDialogLogic::sendingChanged, this,
          [this] { never_->setEnabled(!logic_->isSending()); });
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(M::kRemindButtonGap);
  buttons->addStretch(1);
  buttons->addWidget(never_);
  buttons->addWidget(known_);
  buttons->addStretch(1);
  panelLayout()->addLayout(buttons);
  panelLayout()->addSpacing(M::kRemindBottom);
}

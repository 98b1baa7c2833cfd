/*
 * Builds the signing dialog and ties its widgets to a controller it owns. Clicks go to the
 * controller, which changes its state and emits changed(); refresh() then copies that state back
 * into the boxes and the confirm button. A release on the underlined label fetches the letter
 * through the event filter. A confirmed request closes the dialog, while a failed one leaves it
 * open with its ticks.
 */
#include "pages/mine/pc/finance/finance_ahead_over_page.h"

#include "pages/mine/pc/finance/finance_ahead_over_logic.h"
#include "pages/mine/pc/finance/finance_check_box.h"
#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_over_confirm.h"
#include "pages/mine/pc/finance/finance_widgets.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The letter over the signing dialog; only its close button closes it.
FinanceAheadOverLogic::LetterOpener financeLetterOver(QWidget* window) {
  // The letter arrives after a request, when the window may be gone; the QPointer is then null and
  // nothing is shown.
  return [window = QPointer<QWidget>(window)](const FinanceStopBookModel& b) {
    if (!window) return;
    Dialog::presentNew<FinanceOverConfirm>(window, b.realName, b.stopDate, b.currentMoney, b.penaltyInterest,
                                           b.drawTotal, false);
  };
}

}  // namespace

FinanceAheadOverPage::FinanceAheadOverPage(QWidget* window, qint64 applyId, FinanceAheadOverLogic* logic)
    : Dialog(window, Backdrop::IgnoreTaps) {
  namespace M = FinanceMetrics;
  setObjectName(QStringLiteral("FinanceAheadOverPage"));
  // The default controller opens its letters over `window`, the same one this dialog was given. A
  // supplied controller keeps its own opener.
  logic_ = logic ? logic : new FinanceAheadOverLogic(applyId, financeLetterOver(window));
  // Reparenting makes Qt delete the controller with the dialog, so a caller must not delete it as
  // well.
  logic_->setParent(this);
  const FinanceColors& colors = FinanceColors::current();
  panel()->setFixedWidth(M::kDialogWidth);
  panelLayout()->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("签署融资提前终止协议")), [this] { close(); }, panel()));
  panelLayout()->addWidget(FinanceWidgets::divider(colors.divider, panel()));

  auto* body = new QVBoxLayout();
  body->setContentsMargins(M::kDialogSide, M::kDialogSide, M::kDialogSide, M::kDialogSide);
  body->setSpacing(M::kLetterGap);
  QLabel* greeting = MineWidgets::label(Texts::tr(QStringLiteral("尊敬的客户，请仔细阅读以下协议:")), M::kDialogPx,
                                        colors.text, panel());
  greeting->setWordWrap(true);
  body->addWidget(greeting);

  auto* first = new QHBoxLayout();
  first->setSpacing(M::kCheckGap);
  boxOne_ = new FinanceCheckBox(panel());
  boxOne_->setObjectName(QStringLiteral("boxOne"));
  first->addWidget(boxOne_);
  link_ = MineWidgets::label(Texts::tr(QStringLiteral("融资提前终止确认书")), M::kDialogPx, colors.link, panel());
  link_->setObjectName(QStringLiteral("letterLink"));
  QFont underlined = link_->font();
  underlined.setUnderline(true);
  link_->setFont(underlined);
  link_->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so eventFilter() catches the mouse release; `link_` has to be
  // set before this.
  link_->installEventFilter(this);
  first->addWidget(link_);
  first->addStretch(1);
  body->addLayout(first);

  body->addWidget(FinanceWidgets::paragraph(Texts::tr(QStringLiteral("提前终止融资协议说明")), {}, M::kLetterLine,
                                            M::kDialogPx, colors.text, panel()));

  auto* second = new QHBoxLayout();
  second->setSpacing(M::kCheckGap);
  boxTwo_ = new FinanceCheckBox(panel());
  boxTwo_->setObjectName(QStringLiteral("boxTwo"));
  second->addWidget(boxTwo_);
  QLabel* withdraw =
      MineWidgets::label(Texts::tr(QStringLiteral("完成融资终止后进行提现")), M::kDialogPx, colors.text, panel());
  withdraw->setWordWrap(true);
  second->addWidget(withdraw, 1);
  body->addLayout(second);
  panelLayout()->addLayout(body);

  confirm_ = FinanceWidgets::filledButton(
      Texts::tr(QStringLiteral("同意并确认")), colors.confirmGround, colors.onAccent,
      Texts::isChineseLocale() ? M::kSignButtonWidthZh : M::kSignButtonWidthOther, M::kSignButtonHeight, panel());
  confirm_->setObjectName(QStringLiteral("confirmButton"));
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(confirm_);
  buttons->addStretch(1);
  panelLayout()->addLayout(buttons);
  panelLayout()->addSpacing(M::kDialogBottom);

  // The new value is computed from the state rather than from the box, and the box follows through
  // changed() and refresh().
  connect(boxOne_, &QAbstractButton::clicked, logic_,
          [this] { logic_->getProtocolOne(!logic_->state()->protocolOne); });
  connect(boxTwo_, &QAbstractButton::clicked, logic_,
          [this] { logic_->getProtocolTwo(!logic_->state()->protocolTwo); });
  connect(confirm_, &QPushButton::clicked, logic_, [this] {
    // The answer can come late, hence the guarded pointer. With `ok` false the dialog stays and
    // the button is enabled again.
    logic_->confirmSignLevelRecord([self = QPointer<FinanceAheadOverPage>(this)](bool ok) {
      if (self && ok) self->close();
    });
  });
  connect(logic_, &FinanceAheadOverLogic::changed, this, [this] { refresh(); });
  // changed() reports later changes only; this call shows what the controller holds already, such
  // as ticks set on a supplied one.
  refresh();
}

bool FinanceAheadOverPage::eventFilter(QObject* watched, QEvent* event) {
  // Returning true ends the release here; other events and objects go on to the base class.
  if (watched == link_ && event->type() == QEvent::MouseButtonRelease) {
    logic_->signLevelRecordDetail();
    return true;
  }
  return Dialog::eventFilter(watched, event);
}

void FinanceAheadOverPage::refresh() {
  boxOne_->setTicked(logic_->state()->protocolOne);
  boxTwo_->setTicked(logic_->state()->protocolTwo);
  confirm_->setEnabled(!logic_->isSending());
}

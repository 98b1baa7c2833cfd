/*
 * Builds the verification dialog's widgets and binds them to a CardEmailLogic, which holds the
 * state and sends the requests. Edits and taps go to the controller; signals bring back the masked
 * address, the send button's label and state, and the request to close. The dialog takes over the
 * controller on construction and deletes it in closeEvent. The two subclasses add only an object
 * name, as the controller passed in decides what a submit does.
 */
#include "pages/mine/pc/account/bank_card/email_code/card_email_dialog.h"

#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "pages/mine/pc/account/bank_card/bank_card_metrics.h"
#include "pages/mine/pc/account/bank_card/card_dialog_parts.h"
#include "pages/mine/pc/account/bank_card/email_code/card_email_logic.h"
#include "pages/mine/pc/account/outline_button.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/form/code_countdown.h"
#include "widgets/form/field_disable_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

namespace {

constexpr int kEmailDialogLabelWidth = 58;
constexpr int kEmailDialogEmailWidth = 240;
constexpr int kEmailDialogBoxHeight = 28;
constexpr int kEmailDialogEmailGap = 12;
constexpr int kEmailDialogCodeRowHeight = 30;
constexpr int kEmailDialogCodeWidth = 135;
constexpr int kEmailDialogSendGap = 6;
constexpr int kEmailDialogSendWidth = 100;
constexpr int kEmailDialogSendGapAfter = 20;

}  // namespace

CardEmailDialog::CardEmailDialog(QWidget* window, CardEmailLogic* logic) : Dialog(window), logic_(logic) {
  // From here the dialog owns the controller, even if it is destroyed without a close event.
  // `logic` must not be null, as the constructor uses it unchecked.
  logic_->setParent(this);
  const BankCardColors& colors = BankCardColors::current();
  panel()->setFixedSize(kWidth, kHeight);
  CardDialogParts::fillGround(panel());

  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("邮箱验证")), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addSpacing(BankCardMetrics::kDialogTop);

  // Shows the address already in the state: EmailVefLogic sets it in its own constructor, before
  // anything listens to emailChanged. MyEmailCodeLogic sets it later, through that signal.
  FieldDisableOptions email =
      CardDialogParts::readOnlyRow(QStringLiteral("邮箱"), logic_->state()->showEmail, kEmailDialogLabelWidth,
                                   kEmailDialogEmailWidth, kEmailDialogBoxHeight);
  email.showBorder = true;
  email.borderColor = colors.fieldBorder;
  email_ = new FieldDisablePage(email, panel());
  email_->setObjectName(QStringLiteral("emailRow"));
  panelLayout()->addWidget(email_);
  panelLayout()->addSpacing(kEmailDialogEmailGap);

  auto* codeRow = new QHBoxLayout();
  codeRow->setContentsMargins(0, 0, 0, 0);
  codeRow->setSpacing(0);
  MyAlertFieldOptions code =
      CardDialogParts::entryRow(QStringLiteral("验证码"), QStringLiteral("请输入验证码"), kEmailDialogLabelWidth,
                                kEmailDialogCodeWidth, kEmailDialogBoxHeight);
  code.onChanged =
      QDLogic::forward(logic_.data(), [](CardEmailLogic* l, const QString& text) { l->changeSendCode(text); });
  code_ = new MyAlertFieldPage(code, panel());
  code_->setObjectName(QStringLiteral("codeField"));
  // Label and box take 58 + 135 = 193 beyond the leading; with the gap of 6 and the button of 100
  // the row needs 299 plus kLeading of the dialog's 350.
  code_->setFixedWidth(FieldDisablePage::kLeading + kEmailDialogLabelWidth + kEmailDialogCodeWidth);
  codeRow->addWidget(code_);
  codeRow->addSpacing(kEmailDialogSendGap);
  send_ = new OutlineButton(QString(), kEmailDialogSendWidth, kEmailDialogBoxHeight, panel());
  send_->setObjectName(QStringLiteral("sendButton"));
  send_->setLabelPixels(BankCardMetrics::kFieldPx);
  send_->setColors(colors.add, colors.add);
  codeRow->addWidget(send_);
  codeRow->addStretch(1);
  auto* codeBox = new QWidget(panel());
  codeBox->setFixedHeight(kEmailDialogCodeRowHeight);
  codeBox->setLayout(codeRow);
  panelLayout()->addWidget(codeBox);
  panelLayout()->addSpacing(kEmailDialogSendGapAfter);

  submit_ = CardDialogParts::submitButton(panel());
  CardDialogParts::addCentred(panelLayout(), submit_);
  panelLayout()->addStretch(1);

  // With the controller as context object, the connection ends when it is deleted. The isClosed()
  // check covers the time between a success and the queued close.
  connect(send_, &QAbstractButton::clicked, logic_.data(), [this] {
    if (logic_ && !logic_->isClosed()) logic_->sendEmailCode();
  });
  connect(submit_, &QAbstractButton::clicked, logic_.data(), [this] {
    if (logic_ && !logic_->isClosed()) logic_->submitInfo();
  });
  connect(logic_->countdown(), &CodeCountdown::changed, this, [this] { refreshSend(); });
  connect(logic_.data(), &CardEmailLogic::emailChanged, this, [this] { email_->setValue(logic_->state()->showEmail); });
  // Queued because closeEvent deletes the controller: a direct call would destroy it inside its
  // own finished(), which is still running when it emits.
  connect(logic_.data(), &CardEmailLogic::closeRequested, this, &QWidget::close, Qt::QueuedConnection);
  // The button was made with an empty text; this gives it its first label and state.
  refreshSend();
  // Comes last because MyEmailCodeLogic starts reading the address here, and the row must be
  // connected before setEmail() emits.
  logic_->onInit();
}

CardEmailLogic* CardEmailDialog::logic() const { return logic_.data(); }

void CardEmailDialog::refreshSend() {
  if (!logic_) return;
  send_->setText(logic_->countdown()->label());
  // Off while a request or a count runs; the outline keeps its colour.
  send_->setEnabled(logic_->countdown()->enabled());
}

// The QPointer turns null on the deletion, so logic() then returns nullptr and refreshSend() does
// nothing. The deletion also takes the controller off the dialog's children, so it is not freed
// twice.
void CardEmailDialog::closeEvent(QCloseEvent* event) {
  delete logic_.data();
  Dialog::closeEvent(event);
}

EmailVefPage::EmailVefPage(QWidget* window, CardEmailLogic* logic) : CardEmailDialog(window, logic) {
  setObjectName(QStringLiteral("EmailVefPage"));
}

MyEmailCodePage::MyEmailCodePage(QWidget* window, CardEmailLogic* logic) : CardEmailDialog(window, logic) {
  setObjectName(QStringLiteral("MyEmailCodePage"));
}

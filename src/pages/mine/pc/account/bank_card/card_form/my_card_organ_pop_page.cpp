/*
 * Builds the corporate card dialog from the controller's field table and state, one entry row per
 * text. Edits flow from the rows into the controller, and nothing flows back after construction.
 * The dialog owns the controller, and closing it by any route deletes that controller.
 */
#include "pages/mine/pc/account/bank_card/card_form/my_card_organ_pop_page.h"

#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "pages/mine/pc/account/bank_card/bank_card_metrics.h"
#include "pages/mine/pc/account/bank_card/card_dialog_parts.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_organ_pop_logic.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/form/my_alert_field_page.h"

#include <QPalette>
#include <QVBoxLayout>

namespace {

constexpr int kOrganLabelWidth = 100;
constexpr int kOrganRowHeight = 28;
// Either layout leaves 40 px of the panel beside label and field: 360 - 100 - 220 and 385 - 100 -
// 245.
constexpr int kOrganWidthChinese = 360;
constexpr int kOrganWidthOther = 385;
constexpr int kOrganFieldChinese = 220;
constexpr int kOrganFieldOther = 245;

bool chineseLayout() { return Texts::localeName() == QLatin1String("zh_CN"); }

}  // namespace

int MyCardOrganPopPage::dialogWidth() { return chineseLayout() ? kOrganWidthChinese : kOrganWidthOther; }
int MyCardOrganPopPage::fieldWidth() { return chineseLayout() ? kOrganFieldChinese : kOrganFieldOther; }

MyCardOrganPopPage::MyCardOrganPopPage(QWidget* window, MyCardOrganPopLogic* logic) : Dialog(window), logic_(logic) {
  setObjectName(QStringLiteral("MyCardOrganPopPage"));
  logic_->setParent(this);
  panel()->setFixedWidth(dialogWidth());
  CardDialogParts::fillGround(panel());

  const QString title = logic_->state()->isModify ? QStringLiteral("修改银行卡") : QStringLiteral("添加银行卡");
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(title), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addSpacing(BankCardMetrics::kDialogTop);
  for (int i = 0; i < MyCardOrganPopState::kFieldCount; ++i) {
    const auto& row = MyCardOrganPopLogic::fields()[i];
    MyAlertFieldOptions o = CardDialogParts::entryRow(QString::fromUtf8(row.labelKey), QString::fromUtf8(row.hintKey),
                                                      kOrganLabelWidth, fieldWidth(), kOrganRowHeight);
    o.text = logic_->state()->texts[i];
    if (i == MyCardOrganPopState::kAccountNo) {
      o.isNumber = true;
      o.keepsLeadingZero = true;
    }
    // The index is captured by value, since the handler outlives the loop that made it.
    o.onChanged =
        QDLogic::forward(logic_.data(), [i](MyCardOrganPopLogic* l, const QString& text) { l->changeText(i, text); });
    auto* field = new MyAlertFieldPage(o, panel());
    field->setObjectName(QStringLiteral("organField%1").arg(i));
    if (i > 0) panelLayout()->addSpacing(BankCardMetrics::kRowGap);
    panelLayout()->addWidget(field);
    fields_ << field;
  }
  panelLayout()->addSpacing(BankCardMetrics::kSubmitGap);
  submit_ = CardDialogParts::submitButton(panel());
  CardDialogParts::addCentred(panelLayout(), submit_);
  panelLayout()->addSpacing(BankCardMetrics::kDialogBottom);

  // After a submit the controller lives on until the queued close arrives; the closed test stops a
  // second click in that gap from submitting again.
  connect(submit_, &QAbstractButton::clicked, logic_.data(), [this] {
    if (logic_ && !logic_->isClosed()) logic_->submit();
  });
  // Queued, because the signal is emitted inside submit and closing deletes the controller; a
  // direct call would destroy it while its own method is still running.
  connect(logic_.data(), &MyCardOrganPopLogic::closeRequested, this, &QWidget::close, Qt::QueuedConnection);
}

MyCardOrganPopLogic* MyCardOrganPopPage::logic() const { return logic_.data(); }

void MyCardOrganPopPage::closeEvent(QCloseEvent* event) {
  // This empties the QPointer, so logic() returns null from here on and a repeated close deletes
  // nothing.
  delete logic_.data();
  Dialog::closeEvent(event);
}

/*
 * Builds the receipt dialog and ties its lifetime to a controller registered under an owner of its
 * own. The title bar's action runs closeDialog(), whose closeRequested signal closes the dialog.
 * The destructor unregisters the controller when the dialog goes away by another route.
 */
#include "pages/trade/pc/trade_receipt/receipt_detail/receipt_pop_detail_page.h"

#include "pages/trade/pc/trade_options/option_detail/option_detail_rows.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_sheet.h"
#include "pages/trade/pc/trade_receipt/receipt_detail/receipt_pop_detail_logic.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QVBoxLayout>

ReceiptPopDetailPage::ReceiptPopDetailPage(QWidget* window, const OptionsPositionInfo& record, qint64 status)
    : Dialog(window, Backdrop::IgnoreTaps) {
  auto* logic = new ReceiptPopDetailLogic();
  logic->setOwner(ControllerRegistry::dialogOwner());
  {
    // The braces end the scope right after put(), so only this controller is registered under the
    // dialog's owner.
    ControllerRegistry::OwnerScope scope(logic->owner());
    ControllerRegistry::put(logic);
  }
  logic_ = logic;
  // The height is computed from the same record and status as the sheet's rows below.
  panel()->setFixedSize(OptionDetailRows::kWidth, OptionDetailRows::dialogHeight(record, status));
  titleBar_ =
      new BaseDialogTitleBar(Texts::tr(QStringLiteral("详情")),
                             QDLogic::forward(logic, [](ReceiptPopDetailLogic* l) { l->closeDialog(); }), panel());
  panelLayout()->addWidget(titleBar_);
  sheet_ = new OptionDetailSheet(OptionDetailRows::receipt(record, status), record, panel());
  panelLayout()->addWidget(sheet_, 1);
  connect(logic, &ReceiptPopDetailLogic::closeRequested, this, [this] { close(); });
}

ReceiptPopDetailPage::~ReceiptPopDetailPage() {
  // After closeDialog() the controller is already closed or gone; the QPointer and isClosed()
  // cover both, so the owner is not closed twice.
  if (logic_ && !logic_->isClosed()) ControllerRegistry::closeOwnedBy(logic_->owner());
}

ReceiptPopDetailPage* ReceiptPopDetailPage::open(QWidget* window, const OptionsPositionInfo& record, qint64 status) {
  return Dialog::presentNew<ReceiptPopDetailPage>(window, record, status);
}

ReceiptPopDetailLogic* ReceiptPopDetailPage::logic() const { return logic_; }

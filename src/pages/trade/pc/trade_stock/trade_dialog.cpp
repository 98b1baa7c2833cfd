/*
 * Builds a fixed-size question dialog from a title, a message and two buttons. The confirm
 * callback is wired through ConfirmOnce and rearmed at each showing, while cancel and the title
 * bar's cross close the dialog directly.
 */
#include "pages/trade/pc/trade_stock/trade_dialog.h"

#include "pages/trade/pc/trade_stock/confirm_once.h"
#include "pages/trade/pc/trade_stock/trade_dialog_rows.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/dialog/dialog_message.h"

#include <QVBoxLayout>

TradeDialog::TradeDialog(QWidget* window, const QString& dialogTitle, const QString& dialogMessage,
                         std::function<void()> onConfirm)
    : Dialog(window) {
  panel()->setFixedSize(kWidth, kHeight);
  titleBar_ = new BaseDialogTitleBar(
      dialogTitle, [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  message_ = DialogMessage::addTo(panelLayout(), panel(), dialogMessage, kFontSize,
                                  QMargins(kInset, kMessageTop, kInset, kMessageBottom));
  message_->setAlignment(Qt::AlignCenter);
  // The panel's height is fixed at 170, so the expanding message takes what the title bar and the
  // buttons leave. That keeps the buttons at the foot however short the message is.
  message_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

  const TradeDialogRows::Buttons buttons =
      TradeDialogRows::addCancelAndConfirm(panelLayout(), panel(), this, kButtonSpacing, kBottom);
  cancel_ = buttons.cancel;
  confirm_ = buttons.confirm;
  ConfirmOnce::connect(confirm_, std::move(onConfirm));
}

void TradeDialog::showEvent(QShowEvent* event) {
  ConfirmOnce::rearm(confirm_);
  Dialog::showEvent(event);
}

/*
 * Stacks the title bar, the message and a confirm button in a panel of fixed width. The title
 * bar's callback and the confirm button both end in close(), so the two ways out are not told
 * apart here.
 */
#include "widgets/dialog/tip_dialog.h"

#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/dialog/dialog_message.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TipDialog::TipDialog(QWidget* window, const QString& title, const QString& content) : Dialog(window) {
  panel()->setFixedWidth(kWidth);
  titleBar_ = new BaseDialogTitleBar(
      title, [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);

  message_ = DialogMessage::addTo(panelLayout(), panel(), content, kMessageFontSize,
                                  QMargins(kMessageInset, kMessageInset, kMessageInset, kMessageBottom));

  auto* row = new QHBoxLayout;
  // Equal stretches before and after the button keep it centred.
  row->addStretch(1);
  confirm_ = DialogButton::confirm(panel());
  row->addWidget(confirm_);
  row->addStretch(1);
  panelLayout()->addLayout(row);
  panelLayout()->addSpacing(kBottom);

  connect(confirm_, &QPushButton::clicked, this, &QWidget::close);
}

/*
 * Assembles a panel of fixed width from a title bar, a message and two buttons, and lets the
 * confirm callback be handed over once at most. The cross and the cancel button both just close
 * the dialog; confirm() is the one path to the callback.
 */
#include "widgets/dialog/common_dialog.h"

#include "common/theme_colors.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/dialog/dialog_message.h"
#include "widgets/overlay/safe_call.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CommonDialog::CommonDialog(QWidget* window, const QString& title, const QString& content,
                           std::function<void()> onConfirm)
    : Dialog(window), onConfirm_(std::move(onConfirm)) {
  const ThemeColors& colors = ThemeColors::current();
  panel()->setFixedWidth(kWidth);
  // The title bar merely reports the click on its cross, so the closing itself is supplied here.
  titleBar_ = new BaseDialogTitleBar(
      title, [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addSpacing(kGap);

  message_ = DialogMessage::addTo(panelLayout(), panel(), content, kMessageFontSize,
                                  QMargins(kMessageInset, 0, kMessageInset, 0));
  panelLayout()->addSpacing(kGap);

  auto* row = new QHBoxLayout;
  row->setSpacing(kButtonSpacing);
  // This stretch and the equal one after the buttons share the spare width, which keeps the pair
  // centred.
  row->addStretch(1);
  cancel_ = new DialogButton(Texts::tr(QStringLiteral("取消")), colors.inputBorder, colors.textPrimary, panel());
  confirm_ = DialogButton::confirm(panel());
  row->addWidget(cancel_);
  row->addWidget(confirm_);
  row->addStretch(1);
  panelLayout()->addLayout(row);
  panelLayout()->addSpacing(kBottom);

  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
}

void CommonDialog::confirm() {
  // Take the callback first: the dialog is gone (and may be deleted) once it
  // has closed, and a second press must not confirm twice.
  std::function<void()> onConfirm = std::move(onConfirm_);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; a
  // second press then passes on an empty function, not the old callback.
  onConfirm_ = nullptr;
  close();
  safeCall(onConfirm, "CommonDialog confirm");
}

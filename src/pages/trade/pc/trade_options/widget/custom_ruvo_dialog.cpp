/*
 * Lays out a short message with two buttons and runs the caller's action for the one pressed. The
 * constructor leaves closing to those actions, while ask supplies a pair that closes the dialog.
 * Since ask returns the dialog and not an answer, the user's choice arrives through onConfirm
 * alone.
 */
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "utils/translation/texts.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/plain_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

CustomRuvoDialog::CustomRuvoDialog(QWidget* window, std::function<void()> onCancel, std::function<void()> onConfirm,
                                   const QString& /*title*/, const QString& message)
    : Dialog(window, Backdrop::CloseOnTapOutside), onCancel_(std::move(onCancel)), onConfirm_(std::move(onConfirm)) {
  panel()->setFixedSize(kWidth, kHeight);
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("提示")), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);

  message_ = new QLabel(message, panel());
  // Plain text keeps a message containing characters such as "<" from being read as rich text.
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignCenter);
  message_->setFixedHeight(kMessageBand);
  message_->setContentsMargins(kMessageInset, 0, kMessageInset, 0);
  message_->setStyleSheet(PlainStyles::sizedText(ThemeColors::current().textPrimary, kMessageFontSize));
  panelLayout()->addWidget(message_);
  panelLayout()->addSpacing(kGap);

  // Both buttons share size and font and differ only in text and colours, so a change here affects
  // the two alike.
  auto button = [this](const QString& key, QRgb ground, QRgb text) {
    return new RuvoButtonPage({.text = Texts::tr(key),
                               .width = kButtonWidth,
                               .backgroundColor = QColor::fromRgba(ground),
                               .textColor = QColor::fromRgba(text),
                               .fontSize = kButtonFontSize,
                               .isBold = false,
                               .hasBorder = false,
                               .borderColor = std::nullopt},
                              panel());
  };
  cancel_ = button(QStringLiteral("取消"), FixedColors::kDarkButton, FixedColors::kTextOnDark);
  confirm_ = button(QStringLiteral("确定"), FixedColors::kAccent, FixedColors::kConfirmText);
  auto* row = new QHBoxLayout;
  row->setSpacing(kButtonSpacing);
  row->addStretch(1);
  row->addWidget(cancel_);
  row->addWidget(confirm_);
  row->addStretch(1);
  panelLayout()->addLayout(row);
  panelLayout()->addStretch(1);

  connect(cancel_, &QPushButton::clicked, this, [this] { safeCall(onCancel_, "CustomRuvoDialog cancel"); });
  connect(confirm_, &QPushButton::clicked, this, [this] { safeCall(onConfirm_, "CustomRuvoDialog confirm"); });
}

CustomRuvoDialog* CustomRuvoDialog::ask(QWidget* window, const QString& message, std::function<void()> onConfirm) {
  // The actions reach the dialog through a guarded pointer set once it exists;
  // the confirm action is taken on its first run, so a second press sends nothing.
  auto self = std::make_shared<QPointer<CustomRuvoDialog>>();
  // Shared because std::function copies its lambda: each copy must see the same action, and see it
  // gone once it is taken.
  auto confirm = std::make_shared<std::function<void()>>(std::move(onConfirm));
  auto* dialog = new CustomRuvoDialog(
      window,
      [self] {
        if (*self) (*self)->close();
      },
      [self, confirm] {
        // A moved-from std::function is left in an unspecified state, so it is also set to
        // nullptr; a second press then takes an empty function.
        std::function<void()> run = std::move(*confirm);
        *confirm = nullptr;
        // Closing comes before the action, so a dialog the action opens doesn't meet this one
        // still open. The action is held in a local by now and doesn't depend on the dialog.
        if (*self) (*self)->close();
        safeCall(run, "CustomRuvoDialog confirm");
      },
      QStringLiteral("提示"), message);
  *self = dialog;
  // Presented only after the guarded pointer is set, so the button actions find a dialog to close.
  dialog->present();
  return dialog;
}

#include "widgets/dialog/tip_dialog.h"

#include "common/qd_color_config.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TipDialog::TipDialog(QWidget* window, const QString& title, const QString& content) : Dialog(window) {
  const QDColorConfig colors;
  panel()->setFixedWidth(kWidth);
  titleBar_ = new BaseDialogTitleBar(title, [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);

  message_ = new QLabel(content, panel());
  message_->setWordWrap(true);
  message_->setTextFormat(Qt::PlainText);
  QFont font = message_->font();
  font.setPixelSize(kMessageFontSize);
  message_->setFont(font);
  QPalette palette = message_->palette();
  palette.setColor(QPalette::WindowText, colors.COLOR_FFFFFF_2222222);
  message_->setPalette(palette);
  auto* messageBox = new QVBoxLayout;
  messageBox->setContentsMargins(kMessageInset, kMessageInset, kMessageInset, kMessageBottom);
  messageBox->addWidget(message_);
  panelLayout()->addLayout(messageBox);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  confirm_ = new DialogButton(Texts::tr(QStringLiteral("确定")), QColor::fromRgba(kAccent), QColor(Qt::black), panel());
  row->addWidget(confirm_);
  row->addStretch(1);
  panelLayout()->addLayout(row);
  panelLayout()->addSpacing(kBottom);

  connect(confirm_, &QPushButton::clicked, this, &QWidget::close);
}

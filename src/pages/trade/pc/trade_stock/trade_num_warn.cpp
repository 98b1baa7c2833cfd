/*
 * Builds a fixed-size notice with a title bar, a centred message naming the share limit and one
 * confirm button. The title bar's callback and the button both end in close(), and no answer is
 * reported back to the caller.
 */
#include "pages/trade/pc/trade_stock/trade_num_warn.h"

#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/dialog/dialog_message.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TradeNumWarn::TradeNumWarn(QWidget* window, qint64 numLimit) : Dialog(window), numLimit_(numLimit) {
  panel()->setFixedSize(kWidth, kHeight);
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("提示")), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  // The limit goes in as plain digits without grouping, so 10000 is passed as "10000".
  message_ = DialogMessage::addTo(panelLayout(), panel(),
                                  Texts::tr(QStringLiteral("算法单x上限"), {QString::number(numLimit)}), kFontSize,
                                  QMargins(kInset, kMessageTop, kInset, kMessageBottom));
  message_->setAlignment(Qt::AlignCenter);
  // Expanding lets the message take the height left between title bar and button row, which keeps
  // its text centred there.
  message_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  confirm_ = DialogButton::confirm(panel());
  confirm_->setAutoDefault(false);
  row->addWidget(confirm_);
  row->addStretch(1);
  panelLayout()->addLayout(row);
  panelLayout()->addSpacing(kBottom);
  connect(confirm_, &QPushButton::clicked, this, &QWidget::close);
}

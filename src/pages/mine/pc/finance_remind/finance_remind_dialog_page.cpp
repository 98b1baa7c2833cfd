#include "pages/mine/pc/finance_remind/finance_remind_dialog_page.h"

#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QLabel>
#include <QVBoxLayout>

FinanceRemindDialogPage::FinanceRemindDialogPage(const QString& expireDate, qint64 applyId, QWidget* window)
    : Dialog(window, Backdrop::IgnoreTaps), logic_(new FinanceRemindDialogLogic(expireDate, applyId)) {
  setObjectName(QStringLiteral("FinanceRemindDialogPage"));
  logic_->setParent(this);
  panel()->setFixedWidth(kWidth);
  panelLayout()->addWidget(new BaseDialogTitleBar(Texts::tr(QStringLiteral("提示")), [this] { close(); }, panel()));
  message_ = new QLabel(expireDate, panel());
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignCenter);
  message_->setContentsMargins(20, 20, 20, 20);
  panelLayout()->addWidget(message_);
}

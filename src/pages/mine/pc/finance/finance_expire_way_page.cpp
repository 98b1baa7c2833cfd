/*
 * Builds the dialog for choosing what happens when a contract expires and ties its radio buttons
 * to the controller. A pick goes to the controller, whose changed signal brings the shown way back
 * to the buttons. Confirming sends that way, and only a success runs the callback and closes the
 * dialog.
 */
#include "pages/mine/pc/finance/finance_expire_way_page.h"

#include "pages/mine/pc/finance/expire_radio_button.h"
#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_expire_way_logic.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_widgets.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

FinanceExpireWayPage::FinanceExpireWayPage(QWidget* window, std::function<void(int way)> accepted,
                                           const FinanceRecordModel& record)
    : Dialog(window, Backdrop::IgnoreTaps),
      accepted_(std::move(accepted)),
      record_(record),
      logic_(new FinanceExpireWayLogic()) {
  namespace M = FinanceMetrics;
  setObjectName(QStringLiteral("FinanceExpireWayPage"));
  // Parented to the dialog, so the controller and its pick are destroyed with it.
  logic_->setParent(this);
  const FinanceColors& colors = FinanceColors::current();
  panel()->setFixedSize(M::kDialogWidth, M::kExpireHeight);
  panelLayout()->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("选择到期方式")), [this] { close(); }, panel()));
  panelLayout()->addWidget(FinanceWidgets::divider(colors.divider, panel()));
  ways_ = new ExpireRadioButton(logic_->shownWay(record_),
                                QDLogic::forward(logic_, [](FinanceExpireWayLogic* l, int way) { l->getChange(way); }),
                                panel());
  panelLayout()->addWidget(ways_);
  // Takes up the spare height of the fixed-size panel, which keeps the button near the bottom.
  panelLayout()->addStretch(1);
  confirm_ = FinanceWidgets::filledButton(Texts::tr(QStringLiteral("确定")), colors.confirmGround, colors.onAccent,
                                          M::kExpireConfirmWidth, M::kSubmitHeight, panel());
  confirm_->setObjectName(QStringLiteral("confirmButton"));
  connect(confirm_, &QPushButton::clicked, logic_, [this] {
    // The reply arrives later, when the dialog may be gone, so the callback holds a QPointer and
    // stops if it is null. After a failure it isn't called: the controller toasts the message and
    // the dialog stays open for another try.
    logic_->renewalLevelRecord(record_, [self = QPointer<FinanceExpireWayPage>(this)](int way) {
      if (!self) return;
      if (self->accepted_) self->accepted_(way);
      Seams::toast().toast(Texts::tr(QStringLiteral("修改到期方式成功")));
      self->close();
    });
  });
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(confirm_);
  buttons->addStretch(1);
  panelLayout()->addLayout(buttons);
  panelLayout()->addSpacing(M::kDialogSide);
  // The buttons are set from shownWay, the same value the request sends, so what is selected and
  // what is sent agree.
  connect(logic_, &FinanceExpireWayLogic::changed, this, [this] { ways_->setShownWay(logic_->shownWay(record_)); });
}

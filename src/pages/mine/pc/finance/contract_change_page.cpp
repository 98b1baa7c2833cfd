/*
 * Lays out the ratio change dialog and carries out what its controller asks for by signal. A tap
 * on the field goes to the controller, which requests the list; the chosen ratio comes back as a
 * change, and refresh() shows it with its lines. The submit button likewise goes through the
 * controller, which requests the confirmation only when a ratio is chosen. The controller is
 * started at the end of the constructor and stopped on close or, failing that, in the destructor.
 */
#include "pages/mine/pc/finance/contract_change_page.h"

#include "pages/mine/pc/finance/contract_change_logic.h"
#include "pages/mine/pc/finance/finance_apply_backups.h"
#include "pages/mine/pc/finance/finance_choice_list.h"
#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"
#include "pages/mine/pc/finance/finance_widgets.h"
#include "pages/mine/pc/finance/my_port_change.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/style/text_fitting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Shared by the field, the room left for its label and the popup list, so the three keep matching
// widths.
int ContractChangePage::fieldWidth() {
  return Texts::isChineseLocale() ? FinanceMetrics::kChangeFieldZh : FinanceMetrics::kChangeFieldOther;
}

ContractChangePage::ContractChangePage(QWidget* window, const FinanceRecordModel& record, ContractChangeLogic* logic)
    : Dialog(window, Backdrop::IgnoreTaps), record_(record), logic_(logic ? logic : new ContractChangeLogic()) {
  namespace M = FinanceMetrics;
  setObjectName(QStringLiteral("ContractChangePage"));
  // The dialog becomes the owner, also of a controller passed in, and deletes it with its other
  // children.
  logic_->setParent(this);
  const FinanceColors& colors = FinanceColors::current();
  panel()->setFixedSize(M::kDialogWidth, M::kChangeHeight);
  panelLayout()->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("融资比例变更申请")), [this] { close(); }, panel()));

  auto* rows = new QVBoxLayout();
  rows->setContentsMargins(M::kChangeInset + M::kChangeRowIndent, M::kChangeInset + M::kChangeInset, M::kChangeInset,
                           0);
  rows->setSpacing(0);
  // Adds one line of label and value. It compares `value` with field_, so it may only be called
  // once field_ has been created.
  const auto row = [&](const char* key, QWidget* value, int gapAfter, int valueGap) {
    auto* line = new QHBoxLayout();
    line->setSpacing(0);
    QLabel* label = MineWidgets::label(Texts::tr(QString::fromUtf8(key)), M::kDialogPx, colors.label, panel());
    if (value == field_) {
      // The field stays whole: a long translation of its label gets smaller until it fits beside it.
      const int room = M::kDialogWidth - 2 * M::kChangeInset - M::kChangeRowIndent - fieldWidth() - valueGap;
      label->setFont(TextFitting::shrunk(label->font(), label->text(), room));
    }
    line->addWidget(label);
    line->addSpacing(valueGap);
    line->addWidget(value);
    line->addStretch(1);
    rows->addLayout(line);
    if (gapAfter > 0) rows->addSpacing(gapAfter);
  };
  // Set once from the record; refresh() does not touch it, since a choice changes only the new
  // ratio.
  current_ = MineWidgets::label(record.leverRate, M::kDialogPx, colors.text, panel());
  field_ = new FinanceDropField(fieldWidth(), M::kFieldHeight, M::kDialogPx,
                                QDLogic::forward(logic_, [](ContractChangeLogic* l) { l->showPortChange(); }), panel());
  field_->setObjectName(QStringLiteral("ratioField"));
  field_->setArrow(FinanceDropField::Arrow::kPicture, M::kChangeFieldRightInset);
  field_->setTextColor(colors.strongText);
  closeLine_ = MineWidgets::label(QString(), M::kDialogPx, colors.text, panel());
  warnLine_ = MineWidgets::label(QString(), M::kDialogPx, colors.text, panel());
  row("当前融资比例", current_, M::kChangeGapAfterFirst, M::kChangeValueGap);
  row("变更融资比例", field_, M::kChangeGapAfterSecond, 0);
  row("变更后平仓线", closeLine_, M::kChangeGapAfterThird, M::kChangeValueGap);
  row("变更后预警线", warnLine_, 0, M::kChangeValueGap);
  panelLayout()->addLayout(rows);

  QLabel* note = FinanceWidgets::paragraph(Texts::tr(QStringLiteral("变更说明1")), {}, M::kChangeNoteLine, M::kDialogPx,
                                           colors.text, panel());
  panelLayout()->addLayout(
      FinanceWidgets::inset(note, M::kChangeInset, M::kChangeNoteTop, M::kChangeNoteRight, M::kChangeNoteBottom));
  // The panel's height is fixed, so the stretch takes up the spare space and keeps the button at
  // the bottom.
  panelLayout()->addStretch(1);
  submit_ = FinanceWidgets::filledButton(Texts::tr(QStringLiteral("提交")), colors.confirmGround, colors.onAccent,
                                         M::kSubmitWidth, M::kSubmitHeight, panel());
  submit_->setObjectName(QStringLiteral("submitButton"));
  // Leads to the confirmation, not straight to submit().
  connect(submit_, &QPushButton::clicked, logic_, [this] { logic_->getPortConfirm(); });
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(submit_);
  buttons->addStretch(1);
  panelLayout()->addLayout(buttons);
  panelLayout()->addSpacing(M::kDialogSide);

  // Connected before onInit(), so that no signal sent while the controller starts is lost. The
  // refresh() in between shows the placeholder and dashes until a ratio is chosen.
  connect(logic_, &ContractChangeLogic::changed, this, [this] { refresh(); });
  connect(logic_, &ContractChangeLogic::portListRequested, this, [this] { openPortList(); });
  connect(logic_, &ContractChangeLogic::portListClosed, this, [] { PopToastManager::instance().dismiss(); });
  connect(logic_, &ContractChangeLogic::confirmRequested, this, [this] { openConfirmation(); });
  refresh();
  logic_->onInit();
}

ContractChangePage::~ContractChangePage() {
  // Covers a dialog destroyed without a close event. The controller is still alive here, as
  // QObject deletes children only after this body, and isClosed() keeps onClose() from running
  // twice.
  if (logic_ && !logic_->isClosed()) logic_->onClose();
}

void ContractChangePage::closeEvent(QCloseEvent* event) {
  // Stops the controller at once, so that choices on the bus no longer reach it even if the dialog
  // is deleted later.
  if (!logic_->isClosed()) logic_->onClose();
  Dialog::closeEvent(event);
}

void ContractChangePage::refresh() {
  const ContractChangeState* s = logic_->state();
  if (s->ratioStr.isEmpty())
    field_->setText(Texts::tr(QStringLiteral("请选择")), true);
  else
    field_->setText(s->ratioStr);
  // Both lines are empty before a choice and also when the chosen ratio has no matching item.
  MineWidgets::setTextIfChanged(closeLine_, FinanceRecordTableModel::dashWhenEmpty(s->closeLineStr));
  MineWidgets::setTextIfChanged(warnLine_, FinanceRecordTableModel::dashWhenEmpty(s->warnLineStr));
  submit_->setEnabled(!logic_->isSending());
}

void ContractChangePage::openPortList() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  const QList<ConfigurationItem>& ratios = logic_->state()->levelRateList;
  // The popup is placed relative to this dialog, so the field's corner is mapped into the dialog's
  // coordinates.
  const QPoint corner = field_->mapTo(this, QPoint(0, 0));
  PopToastManager::instance().buildUI(new MyPortChange(ratios), this, corner.x(), corner.y(),
                                      FinanceChoiceList::popupHeight(ratios.size(), FinanceMetrics::kChangeListRows), 0,
                                      FinanceMetrics::kFieldHeight, fieldWidth());
}

void ContractChangePage::openConfirmation() {
  // Both the confirmation and the reply may outlive this dialog, so each callback tests the
  // pointer for itself.
  QPointer<ContractChangePage> self(this);
  // Over the same window as this dialog.
  Dialog::presentNew<FinanceApplyBackups>(parentWidget() ? parentWidget() : this, [self] {
    if (!self) return;
    self->logic_->submit([self](bool ok) {
      // After a failure the dialog stays open with its choice, ready for another attempt.
      if (self && ok) self->close();
    });
  });
}

/*
 * Shows the figures of an early termination and sends the application once the user confirms. The
 * constructor fixes the panel size and fills it from top to bottom: title bar, divider, text with
 * three figures, question, buttons. The confirm button leads to confirm(), which turns the button
 * off and gives the caller's function a callback for the result. That callback closes the dialog
 * or turns the button on again, so a second press cannot send while the first is unanswered.
 */
#include "pages/mine/pc/finance/finance_over_apply.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_widgets.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

FinanceOverApply::FinanceOverApply(QWidget* window, std::function<void(FinanceDone)> onConfirm, double currentMoney,
                                   const QString& penaltyInterest, double drawTotal)
    : Dialog(window, Backdrop::CloseOnTapOutside), onConfirm_(std::move(onConfirm)) {
  namespace M = FinanceMetrics;
  setObjectName(QStringLiteral("FinanceOverApply"));
  const FinanceColors& colors = FinanceColors::current();
  const bool chinese = Texts::isChineseLocale();
  panel()->setFixedSize(M::kDialogWidth, M::kOverApplyHeight);
  panelLayout()->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("融资终止申请")), [this] { close(); }, panel()));
  panelLayout()->addWidget(FinanceWidgets::divider(colors.divider, panel()));

  auto* body = new QVBoxLayout();
  body->setContentsMargins(M::kDialogSide, M::kLetterGap, M::kDialogSide, 0);
  body->setSpacing(M::kLetterGap);
  // The value list is empty because this text has nothing to fill in. The line height here and the
  // note's indent further down both depend on whether the locale is Chinese.
  intro_ = FinanceWidgets::paragraph(Texts::tr(QStringLiteral("融资提示2")), {},
                                     chinese ? M::kOverApplyLineZh : M::kOverApplyLineOther, M::kDialogPx, colors.text,
                                     panel());
  body->addWidget(intro_);

  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(M::kFigureGap);
  // Each pair is a translation key and its formatted value, and the array order is the order on
  // screen. The keys are plain char literals, so they pass through fromUtf8 before the lookup.
  const std::pair<const char*, QString> rows[] = {{"当前本金", FinanceWidgets::money(currentMoney)},
                                                  {"罚息", FinanceWidgets::money(penaltyInterest)},
                                                  {"可取资金", FinanceWidgets::money(drawTotal)}};
  int row = 0;
  for (const auto& [key, value] : rows) {
    QLabel* label = MineWidgets::label(Texts::tr(QString::fromUtf8(key)) + QStringLiteral(": "), M::kDialogPx,
                                       colors.label, panel());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLabel* figure = MineWidgets::label(value, M::kDialogPx, colors.text, panel());
    // The names run figure0, figure1, figure2 from top to bottom, the same indexes as in figures_.
    figure->setObjectName(QStringLiteral("figure%1").arg(row));
    grid->addWidget(label, row, 0);
    grid->addWidget(figure, row, 1);
    figures_ << figure;
    ++row;
  }
  grid->setColumnStretch(0, M::kFigureLabelParts);
  grid->setColumnStretch(1, M::kFigureValueParts);
  body->addLayout(grid);

  note_ = MineWidgets::label(Texts::tr(QStringLiteral("*以上均为预估金额，仅供参考")), FinanceMetrics::kNotePx,
                             colors.note, panel());
  note_->setWordWrap(true);
  body->addLayout(FinanceWidgets::inset(note_, chinese ? M::kEstimateIndentZh : M::kEstimateIndentOther, 0, 0, 0));
  QLabel* question = MineWidgets::label(Texts::tr(QStringLiteral("是否确认提交融资提前终止申请？")), M::kDialogPx,
                                        colors.text, panel());
  question->setAlignment(Qt::AlignCenter);
  question->setWordWrap(true);
  body->addWidget(question);
  // The panel height is fixed, so this stretch takes up the spare height and keeps the buttons at
  // the bottom.
  body->addStretch(1);
  panelLayout()->addLayout(body, 1);

  cancel_ = FinanceWidgets::filledButton(Texts::tr(QStringLiteral("取消")), colors.cancelGround, colors.white,
                                         M::kTwoButtonWidth, M::kTwoButtonHeight, panel());
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  confirm_ = FinanceWidgets::filledButton(Texts::tr(QStringLiteral("确定")), colors.confirmGround, colors.onAccent,
                                          M::kTwoButtonWidth, M::kTwoButtonHeight, panel());
  confirm_->setObjectName(QStringLiteral("confirmButton"));
  connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(M::kTwoButtonGap);
  buttons->addStretch(1);
  buttons->addWidget(cancel_);
  buttons->addWidget(confirm_);
  buttons->addStretch(1);
  panelLayout()->addLayout(buttons);
  panelLayout()->addSpacing(M::kDialogBottom);
}

void FinanceOverApply::confirm() {
  // With no callback a press does nothing and the button stays on. A disabled button means that a
  // request is still waiting for its answer.
  if (!onConfirm_ || !confirm_->isEnabled()) return;
  // Sent once: off while the request runs.
  confirm_->setEnabled(false);
  // The button must be off before this call: if the answer came before the call returned, turning
  // it off afterwards would undo the failure branch. The answer may also come after the dialog is
  // gone, for example after a cancel, so the callback holds a QPointer, which is null by then,
  // instead of a bare this.
  onConfirm_([self = QPointer<FinanceOverApply>(this)](bool ok) {
    if (!self) return;
    if (ok) return void(self->close());
    self->confirm_->setEnabled(true);
  });
}

/*
 * Shows the figures of a request for confirmation and sends it through a function given by the
 * caller. The figures are paired by position with the caller's labels. Submitting locks the button
 * until the reply: a failure unlocks it for another try, a success closes the dialog and then runs
 * the caller's follow-up.
 */
#include "pages/mine/pc/money/money_fx_page.h"

#include "pages/mine/pc/mine_widgets.h"
#include "pages/mine/pc/money/money_colors.h"
#include "pages/mine/pc/money/money_widgets.h"
#include "utils/common/qd_utils.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kFxSide = 20;
constexpr int kFxRowGap = 10;
constexpr int kFxNotePx = 12;

}  // namespace

// Gives current amount, requested amount, penalty, amount less penalty, and what remains, in the
// order the labels must have. For 1000, 200 and rate 0.05: 1000, 200, 10, 190, 800. The rate is a
// fraction, and the penalty is subtracted before any formatting to two decimals.
QStringList MoneyFxPage::values(double current, MoneyCents amount, double rate, const QString& currency) {
  const double a = amount.toDouble();
  const double penalty = rate * a;
  const QString unit = QStringLiteral("  ") + currency;
  return {QDUtils::formatMoney(current, 2) + unit, amount.shownText() + unit, QDUtils::formatMoney(penalty, 2) + unit,
          QDUtils::formatMoney(a - penalty, 2) + unit, QDUtils::formatMoney(current - a, 2) + unit};
}

MoneyFxPage::MoneyFxPage(QWidget* window, Look look, const QStringList& values, Send send,
                         std::function<void()> afterSuccess)
    : Dialog(window, Backdrop::IgnoreTaps), send_(std::move(send)), afterSuccess_(std::move(afterSuccess)) {
  const MoneyColors& colors = MoneyColors::current();
  panel()->setFixedWidth(look.width);
  QVBoxLayout* column = panelLayout();
  column->addWidget(new BaseDialogTitleBar(
      look.title, [this] { close(); }, panel()));

  auto* body = new QVBoxLayout();
  body->setContentsMargins(kFxSide, kFxSide, kFxSide, 0);
  body->setSpacing(kFxRowGap);
  QLabel* intro = MineWidgets::label(look.intro, 14, colors.text, panel());
  intro->setWordWrap(true);
  body->addWidget(intro);
  // Stops at the shorter list, so a label without a value, or a value without a label, gets no
  // row.
  for (qsizetype i = 0; i < look.labels.size() && i < values.size(); ++i) {
    auto* row = new QHBoxLayout();
    row->addWidget(MineWidgets::label(look.labels[i], 14, colors.label, panel()));
    row->addStretch(1);
    QLabel* value = MineWidgets::label(values[i], 14, colors.text, panel());
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setObjectName(QStringLiteral("value%1").arg(i));
    values_.append(value);
    row->addWidget(value);
    body->addLayout(row);
  }
  QLabel* estimate = MineWidgets::label(Texts::tr(QStringLiteral("*以上均为预估金额，以审核结果为准")), kFxNotePx,
                                        colors.noticeText, panel());
  estimate->setWordWrap(true);
  body->addWidget(estimate);
  QLabel* question = MineWidgets::label(look.question, 14, colors.text, panel());
  question->setWordWrap(true);
  body->addWidget(question);
  column->addLayout(body);
  column->addSpacing(20);

  QPushButton* cancel = MoneyWidgets::cancelButton(panel());
  submit_ = MoneyWidgets::submitButton(Texts::tr(QStringLiteral("提交申请")), panel());
  column->addLayout(MoneyWidgets::centred({cancel, submit_}, look.buttonGap));
  column->addSpacing(30);
  connect(cancel, &QPushButton::clicked, this, [this] { close(); });
  connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
}

void MoneyFxPage::submit() {
  // The flag ignores further taps while a request is under way, so one is sent at a time; without
  // a send function the button does nothing.
  if (sending_ || !send_) return;
  sending_ = true;
  submit_->setEnabled(false);
  // The reply may come after the dialog is gone; the guarded pointer is then null, and neither the
  // toast nor the follow-up runs.
  send_(this, [self = QPointer<MoneyFxPage>(this)](const std::optional<QString>& failure) {
    if (!self) return;
    self->sending_ = false;
    self->submit_->setEnabled(true);
    // No value means success. An empty text is a failure without a toast; in both failure cases
    // the dialog stays open.
    if (failure) {
      if (!failure->isEmpty()) Seams::toast().toast(*failure);
      return;
    }
    Seams::toast().toast(Texts::tr(QStringLiteral("提交成功")));
    // Copied before closing, so the follow-up can run even if close() leads to the page's
    // destruction.
    const std::function<void()> after = self->afterSuccess_;
    self->close();
    if (after) after();
  });
}

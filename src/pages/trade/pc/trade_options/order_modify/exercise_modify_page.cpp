/*
 * Builds the form for changing an exercise order and redraws it from the controller's state. The
 * state is filled from the order and its contract before the fields are made. Both principal and
 * price go through the controller, since each changes the estimated income, and its
 * updateRequested leads to refresh(). Two rows depend on the order way, and refresh() shows the
 * one that matches the chosen index.
 */
#include "pages/trade/pc/trade_options/order_modify/exercise_modify_page.h"

#include "pages/trade/pc/trade_options/order_modify/exercise_modify_logic.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"
#include "widgets/form/my_alert_field_page.h"

#include <QLabel>
#include <QVBoxLayout>

ExerciseModifyPage::ExerciseModifyPage(QWidget* window, const UnderlyingDetail& d,
                                       const std::optional<OptionsPositionInfo>& optionModel,
                                       OptionOrderServices services)
    : OrderModifyPage(window, new ExerciseModifyLogic(std::move(services))) {
  // The cast relies on the initialiser list, which creates exactly this type for the base.
  auto* logic = static_cast<ExerciseModifyLogic*>(modifyLogic());
  logic_ = logic;
  // Building the view first fills the form from the order and its contract.
  logic->updatePrice(d, optionModel);
  OrderDialogRows& r = rows_;
  addOrderHeadRows(d, QStringLiteral("行权"));
  MyAlertFieldPage* principal =
      makePrincipalField(QDLogic::forward(logic, [](ExerciseModifyLogic* l, const QString& t) { l->setPrincipal(t); }));
  panelLayout()->addWidget(r.row(r.cell(QStringLiteral("交易账户币种"), r.text(d.accountCurrency)),
                                 r.cell(QStringLiteral("行权名义本金"), r.withUnit(principal, d.cny))));
  // Shown as zero when the order carries no cap, in line with the check in the controller.
  const QString cap = QDUtils::formatMoney(d.principalAppleXq.isEmpty() ? QStringLiteral("0") : d.principalAppleXq);
  panelLayout()->addWidget(r.row(r.cell(QStringLiteral("可行权名义本金"), r.text(cap + u' ' + d.cny)),
                                 r.cell(QStringLiteral("交易日"), r.text(d.createDate))));
  panelLayout()->addWidget(r.row(r.cell(QStringLiteral("行权起始日"), r.text(d.exerciseDate)),
                                 r.cell(QStringLiteral("下单方式"), makeWayChooser())));
  // Unlike a plain store into the state, this route recomputes the income with each price typed.
  MyAlertFieldPage* price =
      makePriceField(QDLogic::forward(logic, [](ExerciseModifyLogic* l, const QString& t) { l->setPrice(t); }));
  // Kept as a member because refresh() rewrites it; it sits in the limit row, so the income is
  // visible in the limit way.
  income_ = r.valueLabel(true);
  wayRows_[OrderModifyState::kLimit] =
      r.row(r.cell(QStringLiteral("价格"), r.withUnit(price, d.cny)), r.cell(QStringLiteral("预估行权收益"), income_));
  // The empty cell fills the second column, so the window cell keeps the same half of the row as
  // the cells above it.
  wayRows_[OrderModifyState::kAverage] = r.row(makeWindowCell(), r.cell(QString(), r.valueLabel()));
  // Both rows join the layout once and are later shown or hidden, so switching the way keeps what
  // was typed.
  for (QWidget* w : wayRows_) panelLayout()->addWidget(w);
  addButtons();

  // updatePrice has already asked for a redraw before this connection existed, hence the direct
  // refresh() after it.
  connect(logic, &QDLogic::updateRequested, this, [this] { refresh(); });
  refresh();
}

ExerciseModifyPage* ExerciseModifyPage::open(QWidget* window, const UnderlyingDetail& detail,
                                             const std::optional<OptionsPositionInfo>& optionModel,
                                             OptionOrderServices services) {
  return Dialog::presentNew<ExerciseModifyPage>(window, detail, optionModel, std::move(services));
}

ExerciseModifyLogic* ExerciseModifyPage::logic() const { return logic_; }

void ExerciseModifyPage::refresh() {
  // The controller can be gone before the dialog, and the state read below belongs to it.
  if (!logic_) return;
  const ExerciseModifyState& s = *logic_->state();
  refreshFrame();
  // With no contract the income text is a placeholder, and the currency is still appended to it.
  income_->setText(s.incomeText + u' ' + (s.editedOrder ? s.editedOrder->accountCurrency : QString()));
  // The bound matches the size of wayRows_, which has two entries here and not three.
  for (int i = 0; i < 2; ++i) wayRows_[i]->setVisible(i == s.orderWayIndex);
  centrePanel();
}

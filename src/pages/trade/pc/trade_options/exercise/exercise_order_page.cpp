/*
 * Builds the exercise dialog for one contract and ties its widgets to a controller it creates and
 * registers. Taps and typed text reach the controller through `QDLogic::forward`; it answers with
 * `updateRequested`, and `refresh` copies the state into the labels and picks the visible row. The
 * controller is filled by `updatePrice` before the rows are built, since the price field takes its
 * first text from the state. Closing starts from `closeRequested`, or the destructor unregisters
 * the controller if the dialog goes another way.
 */
#include "pages/trade/pc/trade_options/exercise/exercise_order_page.h"

#include "pages/trade/pc/trade_options/exercise/exercise_order_logic.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "router/controller_registry.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/time_picker_dialog.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

ExerciseOrderPage::ExerciseOrderPage(QWidget* window, const OptionsPositionInfo& contract, OptionServices services)
    : Dialog(window, Backdrop::IgnoreTaps), frame_(panel()) {
  auto* logic = new ExerciseOrderLogic(std::move(services));
  logic->setOwner(ExerciseOrderLogic::nextOwner());
  {
    // The scope covers just this `put`, so the controller is registered under the owner id by
    // which `cancel` and the destructor later close it.
    ControllerRegistry::OwnerScope scope(logic->owner());
    ControllerRegistry::put(logic);
  }
  logic_ = logic;
  ExerciseOrderState& s = *logic->state();
  logic->updatePrice(contract);
  panel()->setFixedWidth(kWidth);
  titleBar_ = new BaseDialogTitleBar(Texts::tr(QStringLiteral("订单申请")),
                                     QDLogic::forward(logic, [](ExerciseOrderLogic* l) { l->cancel(); }), panel());
  panelLayout()->addWidget(titleBar_);

  OrderDialogRows& f = frame_;
  // The unit of the notional and the price. The income is shown in the account currency instead,
  // which `refresh` takes from the state.
  const QString cny = contract.cny;
  panelLayout()->addWidget(f.row(f.cell(QStringLiteral("订单类型"), f.text(Texts::tr(QStringLiteral("行权")))),
                                 f.cell(QStringLiteral("标的"), f.text(contract.commodity + u' ' + contract.code))));
  // Exactly 1 reads as a call; any other value reads as a put.
  const QString kind = contract.mType == 1.0 ? QStringLiteral("看涨") : QStringLiteral("看跌");
  panelLayout()->addWidget(f.row(f.cell(QStringLiteral("风格"), f.text(Texts::serverWord(contract.optionStyleStr))),
                                 f.cell(QStringLiteral("类型"), f.text(Texts::tr(kind)))));
  panelLayout()->addWidget(f.row(f.cell(QStringLiteral("期限"), f.text(contract.timeLimit)),
                                 f.cell(QStringLiteral("结构"), f.text(contract.structStr))));

  MyAlertFieldOptions principal = OptionFormLook::field(QString(), 0, kFieldWidth, QStringLiteral("请输入"));
  principal.isNumber = true;
  // Whole units only, to match `refusal`, which accepts nothing but digits once the separators are
  // gone.
  principal.allowDecimal = false;
  principal.maxLength = 20;
  principal.onChanged =
      QDLogic::forward(logic, [](ExerciseOrderLogic* l, const QString& t) { l->getEstimatedExerciseIncome(t); });
  principal_ = new MyAlertFieldPage(principal, panel());
  // The controller puts separators into what was typed, so 1000 comes back to the field as 1,000.
  // The comparison leaves an equal text alone, as setting it again would move the cursor for
  // nothing.
  connect(&s.principalController, &TextController::textChanged, principal_, [this](const QString& t) {
    if (t != principal_->field()->text()) principal_->field()->setText(t);
  });
  panelLayout()->addWidget(f.row(f.cell(QStringLiteral("交易账户币种"), f.text(contract.accountCurrency)),
                                 f.cell(QStringLiteral("行权名义本金"), f.withUnit(principal_, cny))));
  const QString cap = QDUtils::formatMoney(contract.canNominalPrincipal) + u' ' + cny;
  panelLayout()->addWidget(f.row(f.cell(QStringLiteral("可行权名义本金"), f.text(cap)),
                                 f.cell(QStringLiteral("交易日"), f.text(contract.tradeDate))));

  way_ = new MyAlertButtonPage(OptionFormLook::chooser(QString(), 0, kWayWidth, QString()), panel());
  // The tap only opens the list; the shown way changes later, when the controller has stored the
  // choice and `refresh` runs.
  way_->box()->setOnTap([this] { showWayChoices(); });
  panelLayout()->addWidget(f.row(f.cell(QStringLiteral("行权起始日"), f.text(contract.canNominalDate)),
                                 f.cell(QStringLiteral("下单方式"), way_)));

  // Row 7: the price and the estimate for 限价, the window for 均价, nothing for 市价.
  MyAlertFieldOptions price = OptionFormLook::field(QString(), 0, kFieldWidth, QStringLiteral("请输入"));
  price.isNumber = true;
  price.allowDecimal = true;
  price.decimalDigits = 2;
  price.maxLength = 20;
  // The contract's price is put in once, here. Nothing in this dialog listens to
  // `priceController`, so from now on the price goes one way, from the field to the state.
  price.text = s.priceController.text();
  price.onChanged = QDLogic::forward(logic, [](ExerciseOrderLogic* l, const QString& t) { l->setPriceText(t); });
  price_ = new MyAlertFieldPage(price, panel());
  income_ = f.valueLabel(true);
  // The rows are stored under their `Way` value, which lets `refresh` compare the loop index with
  // the chosen way.
  wayRows_[ExerciseOrderState::kLimit] =
      f.row(f.cell(QStringLiteral("价格"), f.withUnit(price_, cny)), f.cell(QStringLiteral("预估行权收益"), income_));

  start_ = f.valueLabel();
  end_ = f.valueLabel();
  QWidget* windowBox = f.windowBox(start_, end_, this);
  QLabel* help = f.windowHelp();
  wayRows_[ExerciseOrderState::kAverage] =
      f.row(f.cell(QStringLiteral("下单起止时间"), windowBox, help), new QWidget(panel()));
  // Both rows are added to the layout for good; switching the way only shows or hides them.
  for (QWidget* w : wayRows_) panelLayout()->addWidget(w);

  QHBoxLayout* buttons = f.buttons(&cancel_, &confirm_, kButtonWidth);
  connect(cancel_, &QPushButton::clicked, logic, QDLogic::forward(logic, [](ExerciseOrderLogic* l) { l->cancel(); }));
  connect(confirm_, &QPushButton::clicked, logic, QDLogic::forward(logic, [](ExerciseOrderLogic* l) { l->sure(); }));
  panelLayout()->addLayout(buttons);

  // Connected with the dialog as context, so the calls stop once it is destroyed.
  connect(logic, &QDLogic::updateRequested, this, [this] { refresh(); });
  connect(logic, &ExerciseOrderLogic::closeRequested, this, [this] { close(); });
  // The update from `updatePrice` came before the connection above, so the first fill has to be
  // called directly.
  refresh();
}

// After `cancel` the controller is closed or already gone, and the test below then skips a second
// unregistration.
ExerciseOrderPage::~ExerciseOrderPage() {
  // Closed another way than through the controller: it leaves with the dialog.
  if (logic_ && !logic_->isClosed()) ControllerRegistry::closeOwnedBy(logic_->owner());
}

ExerciseOrderPage* ExerciseOrderPage::open(QWidget* window, const OptionsPositionInfo& contract,
                                           OptionServices services) {
  return Dialog::presentNew<ExerciseOrderPage>(window, contract, std::move(services));
}

ExerciseOrderLogic* ExerciseOrderPage::logic() const { return logic_; }

void ExerciseOrderPage::refresh() {
  // The guarded pointer turns null when the controller is deleted, which can happen while the
  // dialog still exists.
  if (!logic_) return;
  const ExerciseOrderState& s = *logic_->state();
  way_->setValue(Texts::tr(s.orderWays.value(s.orderWayIndex)));
  start_->setText(AlgoManager::formatTime(s.windowStart));
  end_->setText(AlgoManager::formatTime(s.windowEnd));
  income_->setText(s.incomeText + u' ' + s.orderCurrency);
  // For the market way the index is 2, which matches neither row, so both are hidden.
  for (int i = 0; i < 2; ++i) wayRows_[i]->setVisible(i == s.orderWayIndex);
  // Showing or hiding a row can change the panel's height, so it is centred again.
  centrePanel();
}

void ExerciseOrderPage::showWayChoices() {
  if (!logic_) return;
  // The picked position goes to `selectOrderWay` unchanged, so the order of `orderWays` must stay
  // that of the `Way` enum.
  AlgoSelectPop::showBelow(way_->parentWidget(), logic_->state()->orderWays,
                           QDLogic::forward(logic_.data(), [](ExerciseOrderLogic* l, int i) { l->selectOrderWay(i); }),
                           {kPopX, kPopY, kPopWidth, kPopHeight});
}

void ExerciseOrderPage::showTime(int which) {
  if (!logic_) return;
  const ExerciseOrderState& s = *logic_->state();
  const QTime current = AlgoManager::parse(which == 0 ? s.windowStart : s.windowEnd).time();
  // The picker answers later, when the controller may be closed or deleted, so it is held by a
  // guarded pointer and tested again. An empty answer leaves the window unchanged.
  TimePickerDialog::open(this, current, [logic = logic_, which](std::optional<QTime> time) {
    if (time && logic && !logic->isClosed()) logic->setWindowTime(which, *time);
  });
}

bool ExerciseOrderPage::eventFilter(QObject* watched, QEvent* event) {
  // Releasing the mouse on either time label opens the picker for that end, and returning true
  // keeps the event from going further. Everything else is left to the base dialog.
  if (event->type() == QEvent::MouseButtonRelease && (watched == start_ || watched == end_)) {
    showTime(watched == start_ ? 0 : 1);
    return true;
  }
  return Dialog::eventFilter(watched, event);
}

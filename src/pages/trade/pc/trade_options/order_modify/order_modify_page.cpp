/*
 * Builds the frame of the modification dialogs and wires it to a controller, which it registers
 * under an owner id. Typed text leaves through the callbacks given to the field makers, and taps
 * go to the controller. State comes back when refreshFrame is called, except the notional, which
 * follows its text controller directly. The controller is held by a QPointer, since it can be gone
 * while the dialog still stands. The chooser, window cell and buttons must be made before
 * refreshFrame runs, because it uses them without a null check.
 */
#include "pages/trade/pc/trade_options/order_modify/order_modify_page.h"

#include "pages/trade/pc/trade_options/build_store/build_store_logic.h"
#include "pages/trade/pc/trade_options/order_modify/order_modify_logic.h"
#include "pages/trade/pc/trade_options/widget/option_form_look.h"
#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "router/controller_registry.h"
#include "services/bean/option/underlying_detail.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/time_picker_dialog.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

OrderModifyPage::OrderModifyPage(QWidget* window, OrderModifyLogic* logic)
    : Dialog(window, Backdrop::IgnoreTaps), rows_(panel()) {
  // The id has to be set before the registration: the scope below reads it, and the destructor
  // later closes by it.
  logic->setOwner(BuildStoreLogic::nextOwner());
  {
    ControllerRegistry::OwnerScope scope(logic->owner());
    ControllerRegistry::put(logic);
  }
  logic_ = logic;
  panel()->setFixedWidth(kWidth);
  titleBar_ = new BaseDialogTitleBar(Texts::tr(QStringLiteral("订单修改")),
                                     QDLogic::forward(logic, [](OrderModifyLogic* l) { l->cancel(); }), panel());
  panelLayout()->addWidget(titleBar_);
  // The cross and "取消" don't close the dialog themselves; they ask the controller to cancel, and
  // this signal brings the closing back here.
  connect(logic, &OrderModifyLogic::closeRequested, this, [this] { close(); });
}

// A controller that is already closed or destroyed is skipped, so closing through the controller
// doesn't close it a second time.
OrderModifyPage::~OrderModifyPage() {
  // Closed another way than through the controller: it leaves with the dialog.
  if (logic_ && !logic_->isClosed()) ControllerRegistry::closeOwnedBy(logic_->owner());
}

OrderModifyLogic* OrderModifyPage::modifyLogic() const { return logic_; }

MyAlertFieldPage* OrderModifyPage::makePrincipalField(std::function<void(const QString&)> onChanged) {
  MyAlertFieldOptions o = OptionFormLook::field(QString(), 0, kFieldWidth, QStringLiteral("请输入"));
  o.isNumber = true;
  o.allowDecimal = false;
  // The length limit alone doesn't ensure a usable number: the largest signed 64-bit value has 19
  // digits, so 20 typed digits can overflow, which typedPrincipal reports as nothing.
  o.maxLength = 20;
  o.onChanged = std::move(onChanged);
  principal_ = new MyAlertFieldPage(o, panel());
  TextController* text = &logic_->modifyState()->principalController;
  // The texts are compared first because setting the same text again would move the cursor to the
  // end while the user types. With the field as context, the connection ends with it.
  connect(text, &TextController::textChanged, principal_, [this](const QString& t) {
    if (t != principal_->field()->text()) principal_->field()->setText(t);
  });
  // The signal tells only of later changes, so the text already in the controller is copied once
  // here.
  principal_->field()->setText(text->text());
  return principal_;
}

MyAlertFieldPage* OrderModifyPage::makePriceField(std::function<void(const QString&)> onChanged) {
  MyAlertFieldOptions o = OptionFormLook::field(QString(), 0, kFieldWidth, QStringLiteral("请输入"));
  o.isNumber = true;
  o.allowDecimal = true;
  o.decimalDigits = 2;
  o.maxLength = 20;
  // The price is read from its controller once, when the field is made; there is no connection for
  // later changes as there is for the notional.
  o.text = logic_->modifyState()->priceController.text();
  o.onChanged = std::move(onChanged);
  price_ = new MyAlertFieldPage(o, panel());
  return price_;
}

// The order type is translated from its key, while style and type are the server's words and go
// through serverWord. Name, code, term and structure are shown as they came.
void OrderModifyPage::addOrderHeadRows(const UnderlyingDetail& d, const QString& orderTypeKey) {
  OrderDialogRows& r = rows_;
  panelLayout()->addWidget(r.row(r.cell(QStringLiteral("订单类型"), r.text(Texts::tr(orderTypeKey))),
                                 r.cell(QStringLiteral("标的"), r.text(d.stockName + u' ' + d.stockCode))));
  panelLayout()->addWidget(r.row(r.cell(QStringLiteral("风格"), r.text(Texts::serverWord(d.optionStyleStr))),
                                 r.cell(QStringLiteral("类型"), r.text(Texts::serverWord(d.optionCateStr)))));
  panelLayout()->addWidget(
      r.row(r.cell(QStringLiteral("期限"), r.text(d.timeLimit)), r.cell(QStringLiteral("结构"), r.text(d.structs))));
}

QWidget* OrderModifyPage::makeWayChooser() {
  way_ = new MyAlertButtonPage(OptionFormLook::chooser(QString(), 0, kWayWidth, QString()), panel());
  way_->box()->setOnTap([this] { showWayChoices(); });
  return way_;
}

QWidget* OrderModifyPage::makeWindowCell() {
  start_ = rows_.valueLabel();
  end_ = rows_.valueLabel();
  // A QLabel has no click signal, so the dialog filters the events of both labels and eventFilter
  // turns a release into showTime.
  for (QLabel* t : {start_, end_}) {
    t->setCursor(Qt::PointingHandCursor);
    t->installEventFilter(this);
  }
  auto* box = new QWidget(panel());
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  line->addWidget(start_);
  line->addWidget(rows_.text(QStringLiteral("-")));
  line->addWidget(end_);
  line->addStretch(1);
  return rows_.cell(
      QStringLiteral("下单起止时间"), box,
      rows_.icon(QStringLiteral("assets/pc/images/option_icon_help.png"), QStringLiteral("下单时间提示1")));
}

void OrderModifyPage::addButtons() {
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 14, 0, 18);
  buttons->setSpacing(16);
  buttons->addStretch(1);
  cancel_ = new RuvoButtonPage(OptionFormLook::outlinedButton(QStringLiteral("取消"), kButtonWidth), panel());
  confirm_ = new RuvoButtonPage(OptionFormLook::filledButton(QStringLiteral("确定"), kButtonWidth), panel());
  OrderModifyLogic* logic = logic_;
  // The controller is the context of both connections, so they end when it is destroyed, even if
  // the buttons live on.
  connect(cancel_, &QPushButton::clicked, logic, QDLogic::forward(logic, [](OrderModifyLogic* l) { l->cancel(); }));
  connect(confirm_, &QPushButton::clicked, logic, QDLogic::forward(logic, [](OrderModifyLogic* l) { l->sure(); }));
  buttons->addWidget(cancel_);
  buttons->addWidget(confirm_);
  buttons->addStretch(1);
  panelLayout()->addLayout(buttons);
}

void OrderModifyPage::refreshFrame() {
  if (!logic_) return;
  const OrderModifyState& s = *logic_->modifyState();
  // value() yields an empty string for an index outside the list, so a wrong index shows a blank
  // chooser.
  way_->setValue(Texts::tr(s.orderWays.value(s.orderWayIndex)));
  start_->setText(AlgoManager::formatTime(s.windowStart));
  end_->setText(AlgoManager::formatTime(s.windowEnd));
  confirm_->setEnabled(!logic_->sending());
}

void OrderModifyPage::showWayChoices() {
  if (!logic_) return;
  // The popup is placed relative to the chooser's parent, hence the offset past the label column.
  // The chosen position is passed on as the way itself: the third entry gives 2, which is kMarket.
  AlgoSelectPop::showBelow(
      way_->parentWidget(), logic_->modifyState()->orderWays,
      QDLogic::forward(logic_.data(), [](OrderModifyLogic* l, int i) { l->selectOrderWayType(i); }),
      {OrderDialogRows::kLabelWidth + 4, kPopY, kPopWidth, kPopHeight});
}

void OrderModifyPage::showTime(int which) {
  if (!logic_) return;
  const OrderModifyState& s = *logic_->modifyState();
  // Only the time of day is handed to the picker: a start of "2026-03-05 09:41" opens it at 09:41.
  const QTime current = AlgoManager::parse(which == 0 ? s.windowStart : s.windowEnd).time();
  // The callback may run after the controller has closed or gone, so both are checked through the
  // guarded pointer. An empty time changes nothing.
  TimePickerDialog::open(this, current, [logic = logic_, which](std::optional<QTime> time) {
    if (time && logic && !logic->isClosed()) logic->setWindowTime(which, *time);
  });
}

bool OrderModifyPage::eventFilter(QObject* watched, QEvent* event) {
  // Returning true ends the handling of the release here; other events still go to the base
  // dialog.
  if (event->type() == QEvent::MouseButtonRelease && (watched == start_ || watched == end_)) {
    showTime(watched == start_ ? 0 : 1);
    return true;
  }
  return Dialog::eventFilter(watched, event);
}

/*
 * Builds the form for changing an open order and redraws it from the controller's state. The
 * constructor fills that state from the order first, because the fields made afterwards are meant
 * to start from it. Typing the principal runs through the controller, whose updateRequested leads
 * back to refresh(). The three rows that depend on the order way are built together, and refresh()
 * shows the one in use. A fee above the available amount brings up a question, and a yes sends the
 * request already built.
 */
#include "pages/trade/pc/trade_options/order_modify/build_modify_page.h"

#include "pages/trade/pc/trade_options/order_modify/build_modify_logic.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QLabel>
#include <QVBoxLayout>

BuildModifyPage::BuildModifyPage(QWidget* window, const UnderlyingDetail& d, OptionOrderServices services)
    : OrderModifyPage(window, new BuildModifyLogic(std::move(services))) {
  // The downcast holds because the initialiser list passes a BuildModifyLogic to the base.
  auto* logic = static_cast<BuildModifyLogic*>(modifyLogic());
  logic_ = logic;
  // Building the view first fills the form from the order.
  logic->updatePrice(d);
  BuildModifyState& s = *logic->state();
  OrderDialogRows& r = rows_;
  addOrderHeadRows(d, QStringLiteral("建仓"));
  MyAlertFieldPage* principal = makePrincipalField(
      QDLogic::forward(logic, [](BuildModifyLogic* l, const QString& t) { l->reloadOptionRate(t); }));
  panelLayout()->addWidget(r.row(r.cell(QStringLiteral("交易账户币种"), r.text(d.accountCurrency)),
                                 r.cell(QStringLiteral("名义本金"), r.withUnit(principal, d.cny))));
  // A missing cap reads as zero, the same value the controller's check uses for it.
  const QString canApply =
      QDUtils::formatMoney(d.principalAppleEn.isEmpty() ? QStringLiteral("0") : d.principalAppleEn);
  panelLayout()->addWidget(r.row(r.cell(QStringLiteral("可申请名义本金"), r.text(canApply + u' ' + d.cny)),
                                 r.cell(QStringLiteral("交易日"), r.text(d.createDate))));
  panelLayout()->addWidget(r.row(r.cell(QStringLiteral("行权起始日"), r.text(d.exerciseDate)),
                                 r.cell(QStringLiteral("下单方式"), makeWayChooser())));

  // The price affects neither the fee nor the available amount, so it is stored without asking for
  // a redraw.
  MyAlertFieldPage* price = makePriceField([text = &s.priceController](const QString& t) { text->setText(t); });
  // The array index is the order way index, which lets refresh() pick the row by comparing the
  // two.
  wayRows_[OrderModifyState::kLimit] = r.row(r.cell(QStringLiteral("下单价格"), r.withUnit(price, d.cny)),
                                             r.cell(QStringLiteral("期权费率"), r.text(d.optionRate)));
  wayRows_[OrderModifyState::kAverage] =
      r.row(makeWindowCell(), r.cell(QStringLiteral("期权费率"), r.text(d.optionRate)));
  // The market row needs its own label, since a widget can sit in one place at a time; available_
  // serves the other two ways.
  availableMarket_ = r.valueLabel(true);
  wayRows_[OrderModifyState::kMarket] = r.row(r.cell(QStringLiteral("期权费率"), r.text(d.optionRate)),
                                              r.cell(QStringLiteral("总可用本金"), availableMarket_));
  for (QWidget* w : wayRows_) panelLayout()->addWidget(w);
  fee_ = r.valueLabel(true);
  available_ = r.valueLabel(true);
  availableCell_ = r.cell(QStringLiteral("总可用本金"), available_);
  panelLayout()->addWidget(r.row(r.cell(QStringLiteral("预冻结期权费"), fee_), availableCell_));
  addButtons();

  // Connected after updatePrice, whose update request therefore does not reach this slot. The
  // refresh() at the end draws the first state.
  connect(logic, &QDLogic::updateRequested, this, [this] { refresh(); });
  connect(logic, &BuildModifyLogic::feeConfirmRequested, this, [this](const OrderedJsonMap& request) {
    CustomRuvoDialog::ask(
        this, Texts::tr(QStringLiteral("期权费提示")),
        QDLogic::forward(logic_.data(), [request](BuildModifyLogic* l) { l->continueOrder(request); }));
  });
  refresh();
}

BuildModifyPage* BuildModifyPage::open(QWidget* window, const UnderlyingDetail& detail, OptionOrderServices services) {
  return Dialog::presentNew<BuildModifyPage>(window, detail, std::move(services));
}

BuildModifyLogic* BuildModifyPage::logic() const { return logic_; }

void BuildModifyPage::refresh() {
  // logic_ turns null once the controller is destroyed, and its state goes with it.
  if (!logic_) return;
  const BuildModifyState& s = *logic_->state();
  refreshFrame();
  principalField()->field()->setEnabled(s.principalEditable);
  const QString account = s.editedOrder ? s.editedOrder->accountCurrency : QString();
  fee_->setText(s.feeText + u' ' + account);
  // The available amount is labelled in HKD whatever the account currency, while the fee above
  // carries the account's own.
  const QString available = s.availableText + QStringLiteral(" HKD");
  available_->setText(available);
  availableMarket_->setText(available);
  for (int i = 0; i < 3; ++i) wayRows_[i]->setVisible(i == s.orderWayIndex);
  // The market row already shows the available amount, so the shared cell is hidden to avoid
  // showing it twice.
  availableCell_->setVisible(s.orderWayIndex != OrderModifyState::kMarket);
  centrePanel();
}

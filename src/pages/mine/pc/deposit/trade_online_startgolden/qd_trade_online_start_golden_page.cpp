/*
 * Lays out the online deposit form and shows the controller's state in it. Input goes one way:
 * channel taps, typed amounts and the submit button call the controller, which changes its state
 * and asks for an update. The update ends in refresh(), which sets the widgets from that state.
 * The protocol takes a longer way, from the drop-down over the event bus to the controller.
 * Closing also runs through the controller, whose closeRequested signal closes the dialog, both
 * for the title bar and after a payment has arrived.
 */
#include "pages/mine/pc/deposit/trade_online_startgolden/qd_trade_online_start_golden_page.h"

#include "pages/mine/pc/deposit/trade_online_startgolden/dropdown/my_trade_start_golden_card.h"
#include "pages/mine/pc/deposit/trade_online_startgolden/trade_online_start_golden_logic.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/mine_widgets.h"
#include "pages/mine/pc/money/money_colors.h"
#include "pages/mine/pc/money/money_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/controls/kept_widgets.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using OnlinePage = QDTradeOnlineStartGoldenPage;

// A row of the online deposit: the 90-wide label, then `value`, aligned top.
QWidget* onlineRow(const QString& label, QWidget* value, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(OnlinePage::kPadding, 0, OnlinePage::kPadding, 0);
  layout->setSpacing(0);
  layout->addWidget(MoneyWidgets::rowLabel(label, OnlinePage::kLabelWidth, row), 0, Qt::AlignTop);
  // Callers create `value` under the panel or a box of their own; from here on it belongs to the
  // row, so hiding the row hides it too.
  value->setParent(row);
  layout->addWidget(value, 1);
  return row;
}

QLabel* onlineTip(const QString& text, const QColor& colour, QWidget* parent) {
  QLabel* tip = MineWidgets::label(text, OnlinePage::kTextPx, colour, parent);
  tip->setWordWrap(true);
  tip->setContentsMargins(OnlinePage::kPadding, 0, OnlinePage::kPadding, 0);
  tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return tip;
}

}  // namespace

QDTradeOnlineStartGoldenPage::QDTradeOnlineStartGoldenPage(QWidget* window, TradeOnlineStartGoldenLogic* logic)
    : Dialog(window, Backdrop::IgnoreTaps) {
  setObjectName(QStringLiteral("QDTradeOnlineStartGoldenPage"));
  logic_ = logic ? logic : new TradeOnlineStartGoldenLogic();
  // The dialog owns the controller from here on, whether it was passed in or made above.
  logic_->setParent(this);
  const MoneyColors& colors = MoneyColors::current();
  panel()->setFixedWidth(kWidth);
  QVBoxLayout* column = panelLayout();
  column->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("线上入金")), [this] { logic_->showStartGoldenCancel(); }, panel()));
  column->addWidget(new MineDivider(Qt::Horizontal, panel()));
  column->addSpacing(kPadding);

  auto* channels = new QWidget(panel());
  // The column starts empty: syncChannels() adds the radios once the channel list has been
  // answered.
  channelColumn_ = new QVBoxLayout(channels);
  channelColumn_->setContentsMargins(0, 0, 0, 0);
  channelColumn_->setSpacing(0);
  column->addWidget(onlineRow(Texts::tr(QStringLiteral("充值方式")), channels, panel()));
  column->addSpacing(10);

  auto* protocolBox = new QWidget(panel());
  auto* protocolLayout = new QHBoxLayout(protocolBox);
  protocolLayout->setContentsMargins(0, 0, 0, 0);
  protocol_ = new FinanceDropField(
      kFieldPart, kFieldHeight, kTextPx, [this] { showGoldenCard(); }, protocolBox);
  protocol_->setObjectName(QStringLiteral("protocol"));
  protocol_->setArrow(FinanceDropField::Arrow::kPicture, 5);
  protocolLayout->addWidget(protocol_);
  protocolLayout->addStretch(1);
  protocolRow_ = onlineRow(Texts::tr(QStringLiteral("充值协议")), protocolBox, panel());
  // The gap below is part of the row and not a spacing of the column, so it disappears together
  // with the row when another channel is chosen. The estimate row does the same.
  protocolRow_->setContentsMargins(0, 0, 0, 10);
  column->addWidget(protocolRow_);

  auto* amountBox = new QWidget(panel());
  auto* amountLayout = new QHBoxLayout(amountBox);
  amountLayout->setContentsMargins(0, 0, 0, 0);
  amountLayout->setSpacing(kUnitGap);
  // The field is 320 * 5 / 7 = 228 wide, which leaves room for the unit label beside it within the
  // row.
  MyAlertFieldOptions amount =
      MoneyWidgets::amountFieldOptions(Texts::tr(QStringLiteral("请输入入金金额")), kFieldPart, kFieldHeight);
  amount.onChanged =
      QDLogic::forward(logic_, [](TradeOnlineStartGoldenLogic* l, const QString& text) { l->moneyChanged(text); });
  amount_ = new MyAlertFieldPage(amount, amountBox);
  amount_->setObjectName(QStringLiteral("amount"));
  // Reduces the edited text to digits before it counts as the amount, so only whole amounts can be
  // entered.
  amount_->field()->addFilter(&TradeOnlineStartGoldenLogic::amountFilter);
  amount_->setFixedWidth(kFieldPart);
  amountLayout->addWidget(amount_);
  unit_ = MineWidgets::label(QString(), kUnitPx, colors.text, amountBox);
  unit_->setObjectName(QStringLiteral("unit"));
  amountLayout->addWidget(unit_);
  amountLayout->addStretch(1);
  column->addWidget(onlineRow(Texts::tr(QStringLiteral("入金金额")), amountBox, panel()));
  column->addSpacing(10);

  estimate_ = MineWidgets::label(QString(), kUnitPx, colors.highlight, panel());
  estimate_->setObjectName(QStringLiteral("estimate"));
  estimateRow_ = onlineRow(Texts::tr(QStringLiteral("入金金额")), estimate_, panel());
  estimateRow_->setContentsMargins(0, 0, 0, 10);
  column->addWidget(estimateRow_);

  usdtTip_ = onlineTip(Texts::tr(QStringLiteral("线上入金提示2")), colors.warning, panel());
  usdtTip_->setObjectName(QStringLiteral("usdtTip"));
  column->addWidget(usdtTip_);
  tip_ = onlineTip(Texts::tr(QStringLiteral("线上入金提示1")), colors.note, panel());
  tip_->setObjectName(QStringLiteral("tip"));
  column->addWidget(tip_);
  column->addSpacing(20);

  submit_ = MoneyWidgets::submitButton(Texts::tr(QStringLiteral("提交")), panel());
  column->addLayout(MoneyWidgets::centred({submit_}, 0));
  column->addSpacing(20);

  connect(submit_, &QPushButton::clicked, logic_, [this] { logic_->tradeStartGolden(); });
  // The drop-down does not have to close itself: the controller reports the choice and the page
  // takes the pop-up down.
  connect(logic_, &TradeOnlineStartGoldenLogic::protocolChosen, this, [] { PopToastManager::instance().dismiss(); });
  connect(logic_, &TradeOnlineStartGoldenLogic::closeRequested, this, [this] { close(); });
  connect(logic_, &QDLogic::updateRequested, this, [this] { refresh(); });
  // Comes after the connections, so that an update asked for by the first queries reaches
  // refresh(). The refresh below shows the starting state until the answers come.
  logic_->onInit();
  refresh();
}

// Matches the radios to the channel list in two passes: first their number, then the content of
// each row. The second pass covers the kept rows too, since a reloaded list may put another
// channel in the same place.
void QDTradeOnlineStartGoldenPage::syncChannels() {
  const TradeOnlineStartGoldenState* s = logic_->state();
  const QList<ChargeChannelInfo>& list = s->channelList;
  // The widget the column was built on, which becomes the parent of new radios.
  QWidget* holder = channelColumn_->parentWidget();
  // The callback captures the row's index and not its channel, so a kept row selects whatever
  // channel stands at that place when it is tapped; selectChannel() ignores an index beyond the
  // list.
  KeptWidgets::fit(channels_, list.size(), [&](qsizetype i) {
    auto* choice = new ChooseBoxPage(
        QString(), kContentWidth - kLabelWidth, 0, int(s->channelId),
        QDLogic::forward(logic_, [i](TradeOnlineStartGoldenLogic* l, int) { l->selectChannel(i); }), holder);
    channelColumn_->addWidget(choice);
    return choice;
  });
  for (qsizetype i = 0; i < list.size(); ++i) {
    channels_[i]->setChoice(list[i].name, int(list[i].id));
    channels_[i]->setObjectName(QStringLiteral("channel%1").arg(list[i].id));
    // Each radio gets the chosen channel's id beside its own, so a selection made in one row has
    // to be passed to all of them.
    channels_[i]->setGroupValue(int(s->channelId));
  }
}

void QDTradeOnlineStartGoldenPage::showGoldenCard() {
  // Takes the keyboard focus away, for instance from the amount field, before the list opens.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  const QStringList& protocols = logic_->state()->payUSDTList;
  // Measured in the dialog's coordinates, because the pop-up is placed relative to the dialog. The
  // offset of 26 equals the field's height: a field at y 120 gets its list at 146, right under it.
  const QPoint corner = protocol_->mapTo(this, QPoint(0, 0));
  using trade_online_startgolden::MyTradeStartGoldenCard;
  PopToastManager::instance().buildUI(new MyTradeStartGoldenCard(protocols), this, corner.x(),
                                      corner.y() + kDropOffsetY, MyTradeStartGoldenCard::popupHeight(protocols.size()),
                                      0, 0, MyTradeStartGoldenCard::kWidth);
}

// Sets the whole form from the state and may run at any time after construction. The protocol row,
// the estimate row and the USDT tip appear and vanish together.
void QDTradeOnlineStartGoldenPage::refresh() {
  const TradeOnlineStartGoldenState* s = logic_->state();
  syncChannels();
  const bool usdt = logic_->isUsdt();
  protocolRow_->setVisible(usdt);
  // An empty protocol means that none has been chosen yet, so the prompt stands in its place.
  if (s->protoval.isEmpty()) {
    protocol_->setText(Texts::tr(QStringLiteral("请选择")), true);
  } else {
    protocol_->setText(s->protoval);
  }
  // Writes back the amount as moneyChanged() formatted it, which may differ from what was typed.
  MoneyWidgets::syncField(amount_, s->amountText);
  MineWidgets::setTextIfChanged(unit_, s->currencyUnit);
  estimateRow_->setVisible(usdt);
  MineWidgets::setTextIfChanged(estimate_, logic_->estimateText());
  usdtTip_->setVisible(usdt);
  // Locked while a request is under way; success and failure both end in an update, which unlocks
  // it.
  submit_->setEnabled(!logic_->isSending());
  // Only the panel's width is fixed, so rows that come or go change its height and it has to be
  // centred again.
  centrePanel();
}

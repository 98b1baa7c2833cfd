/*
 * Builds the withdrawal dialog and keeps it in step with its controller. The constructor lays out
 * the rows from top to bottom, connects the signals and then starts the controller. User input
 * goes to TradeWithDropLogic, which changes its state and asks for an update; refresh() then
 * rewrites the widgets from that state. Submitting either sends directly and closes the dialog or
 * opens the penalty confirmation over it.
 */
#include "pages/mine/pc/withdraw/trade_with_drop_page.h"

#include "common/fixed_colors.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/mine_widgets.h"
#include "pages/mine/pc/money/money_colors.h"
#include "pages/mine/pc/money/money_widgets.h"
#include "pages/mine/pc/withdraw/cash_fx_page.h"
#include "pages/mine/pc/withdraw/my_trade_with_drop_card.h"
#include "pages/mine/pc/withdraw/trade_with_drop_logic.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/input_format.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/plain_styles.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWithDropRowHeight = 26;
constexpr int kWithDropNotePx = 12;
constexpr int kWithDropLinkPx = 15;

// A row of the centre part: the label in its share, then `value`.
QHBoxLayout* withDropRow(const QString& label, QWidget* value, QWidget* parent) {
  auto* row = new QHBoxLayout();
  row->setContentsMargins(MoneyWidgets::kLeading, 0, MoneyWidgets::kLeading, 0);
  row->setSpacing(0);
  row->addWidget(MoneyWidgets::rowLabel(
      label, Texts::isChineseLocale() ? TradeWithDropPage::kLabelWidth : TradeWithDropPage::kLabelWidthOther, parent));
  row->addWidget(value);
  // The stretch takes the leftover width, so the value stays next to its label.
  row->addStretch(1);
  return row;
}

}  // namespace

TradeWithDropPage::TradeWithDropPage(QWidget* window, TradeWithDropLogic* logic)
    : Dialog(window, Backdrop::IgnoreTaps) {
  namespace W = MoneyWidgets;
  setObjectName(QStringLiteral("TradeWithDropPage"));
  // A logic passed in and the default one are treated alike: the dialog becomes the parent and
  // deletes it.
  logic_ = logic ? logic : new TradeWithDropLogic();
  logic_->setParent(this);
  const MoneyColors& colors = MoneyColors::current();
  panel()->setFixedWidth(Texts::isChineseLocale() ? kWidth : kWidthOther);
  QVBoxLayout* column = panelLayout();
  column->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("提现")), [this] { close(); }, panel()));

  QLabel* banner = MineWidgets::label(Texts::tr(QStringLiteral("请确保收款账号可接收提现币种！")), kWithDropNotePx,
                                      colors.noticeText, panel());
  banner->setObjectName(QStringLiteral("banner"));
  banner->setWordWrap(true);  // the English notice takes two lines
  banner->setAutoFillBackground(true);
  PaletteColors::set(banner, QPalette::Window, colors.noticeGround);
  banner->setContentsMargins(W::kLeading, 8, W::kLeading, 8);
  column->addWidget(banner);
  column->addSpacing(20);

  account_ = MineWidgets::label(QString(), 14, colors.text, panel());
  account_->setObjectName(QStringLiteral("account"));
  account_->setFixedSize(kValueWidth, kWithDropRowHeight);
  account_->setStyleSheet(
      PlainStyles::box(QStringLiteral("QLabel"),
                       {.border = colors.border, .radius = 2, .extraRules = QStringLiteral("padding-left: 10px;")}));
  column->addLayout(withDropRow(Texts::tr(QStringLiteral("提现账户")), account_, panel()));
  column->addSpacing(5);

  auto* currencies = new QWidget(panel());
  auto* currencyRow = new QHBoxLayout(currencies);
  currencyRow->setContentsMargins(0, 0, 0, 0);
  currencyRow->setSpacing(0);
  const QStringList codes{QStringLiteral("HKD"), QStringLiteral("CNH"), QStringLiteral("USD")};
  // One callback serves the three boxes; the value a box passes on is its own number.
  const auto pick = QDLogic::forward(logic_, [](TradeWithDropLogic* l, int value) { l->getCashIndex(value); });
  for (int i = 0; i < codes.size(); ++i) {
    // The boxes get the values 1, 2 and 3 for HKD, CNH and USD, the numbering of cashIndex. The
    // group value starts at 0, which matches no box, so nothing is chosen at first. The order of
    // `codes` must therefore follow MoneyCurrency's order.
    auto* choice = new ChooseBoxPage(codes[i], W::kChoiceWidth, i + 1, 0, pick, currencies);
    choice->setObjectName(codes[i]);
    choices_.append(choice);
    currencyRow->addWidget(choice);
  }
  column->addLayout(withDropRow(Texts::tr(QStringLiteral("提现币种")), currencies, panel()));
  column->addSpacing(5);

  auto* figure = new QWidget(panel());
  auto* figureRow = new QHBoxLayout(figure);
  figureRow->setContentsMargins(0, 0, 0, 0);
  figureRow->setSpacing(10);
  withdrawable_ = MineWidgets::label(QString(), 14, colors.text, figure);
  withdrawable_->setObjectName(QStringLiteral("withdrawable"));
  figureRow->addWidget(withdrawable_);
  all_ = MineWidgets::label(Texts::tr(QStringLiteral("全部")), kWithDropLinkPx, QColor::fromRgba(FixedColors::kLink),
                            figure);
  all_->setObjectName(QStringLiteral("all"));
  all_->setCursor(Qt::PointingHandCursor);
  // A plain QLabel has no click signal, so eventFilter watches for the mouse release on it.
  all_->installEventFilter(this);
  figureRow->addWidget(all_);
  figureRow->addStretch(1);
  figure->setFixedSize(kValueWidth, kWithDropRowHeight);
  column->addLayout(withDropRow(Texts::tr(QStringLiteral("可提现金额")), figure, panel()));
  column->addSpacing(14);

  MyAlertFieldOptions amount =
      W::amountFieldOptions(Texts::tr(QStringLiteral("请输入提现金额")), kValueWidth, kWithDropRowHeight);
  amount.onChanged =
      QDLogic::forward(logic_, [](TradeWithDropLogic* l, const QString& text) { l->moneyChanged(text); });
  amount_ = new MyAlertFieldPage(amount, panel());
  amount_->setObjectName(QStringLiteral("amount"));
  // Filters what is typed; the amount "全部" brings in is checked again in tradeSubmitApply.
  amount_->field()->addFilter(&InputFormat::formatEditUpdate);
  amount_->setFixedWidth(kValueWidth);
  column->addLayout(withDropRow(Texts::tr(QStringLiteral("提现金额")), amount_, panel()));
  column->addSpacing(14);

  card_ = new FinanceDropField(
      kValueWidth, kWithDropRowHeight, 14, [this] { showWithDropBankCard(); }, panel());
  card_->setObjectName(QStringLiteral("card"));
  card_->setArrow(FinanceDropField::Arrow::kPicture, 5);
  column->addLayout(withDropRow(Texts::tr(QStringLiteral("银行卡")), card_, panel()));
  column->addSpacing(14);

  bank_ = MineWidgets::label(QString(), 14, colors.text, panel());
  bank_->setObjectName(QStringLiteral("bank"));
  bank_->setFixedWidth(kValueWidth);
  column->addLayout(withDropRow(Texts::tr(QStringLiteral("开户行")), bank_, panel()));
  column->addSpacing(14);

  auto* notes = new QVBoxLayout();
  notes->setContentsMargins(W::kLeading, 0, W::kLeading, 0);
  notes->setSpacing(5);
  for (const char* key :
       {"*资产需要进行清算后，次日才可发起提现", "*若有融资合同，将根据合同剩余天数与提现金额产生罚息"}) {
    QLabel* note = MineWidgets::label(Texts::tr(QString::fromUtf8(key)), kWithDropNotePx, colors.note, panel());
    note->setWordWrap(true);
    notes->addWidget(note);
  }
  column->addLayout(notes);
  column->addSpacing(25);

  QPushButton* cancel = W::cancelButton(panel());
  submit_ = W::submitButton(Texts::tr(QStringLiteral("提交申请")), panel());
  column->addLayout(W::centred({cancel, submit_}, W::kButtonGap));
  column->addSpacing(30);

  connect(cancel, &QPushButton::clicked, this, [this] { close(); });
  // The lambda uses `this`. Its context is logic_, a child of this dialog, so the connection ends
  // no later than the dialog.
  connect(submit_, &QPushButton::clicked, logic_, [this] {
    // The success reply comes some time after the press, so `close` holds a QPointer and does
    // nothing once the dialog is gone.
    logic_->tradeSubmitApply(
        [self = QPointer<TradeWithDropPage>(this)] {
          if (self) self->close();
        },
        [this](const CashFxRequest& request) { openConfirmation(request); });
  });
  // The logic has already stored the card when this arrives; here only the pop-up goes away.
  connect(logic_, &TradeWithDropLogic::cardChosen, this, [] { PopToastManager::instance().dismiss(); });
  connect(logic_, &QDLogic::updateRequested, this, [this] { refresh(); });
  // Started after the connections, so that an update raised during onInit is not lost. The refresh
  // below fills in the starting state without waiting for a reply.
  logic_->onInit();
  refresh();
}

bool TradeWithDropPage::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release, like a button, and swallows the event; other events of the label take the
  // usual way.
  if (watched == all_ && event->type() == QEvent::MouseButtonRelease) {
    logic_->withdrawAll();
    return true;
  }
  return Dialog::eventFilter(watched, event);
}

void TradeWithDropPage::showWithDropBankCard() {
  // Takes the focus from the amount field, or whatever else has it, before the list opens.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  const QList<BankListModel>& cards = logic_->state()->cardList;
  // The position is worked out relative to this dialog, which is also what buildUI receives.
  // kDropOffsetY equals the box height of 26, so a box at y = 300 gets its list at 326, right
  // below it.
  const QPoint corner = card_->mapTo(this, QPoint(0, 0));
  // The pop-up copies the cards into its rows and its tap handler, so a later card reply does not
  // change an open list.
  PopToastManager::instance().buildUI(new MyTradeWithDropCard(cards), this, corner.x(), corner.y() + kDropOffsetY,
                                      MyTradeWithDropCard::popupHeight(cards.size()), 0, 0,
                                      MyTradeWithDropCard::kWidth);
}

void TradeWithDropPage::openConfirmation(const CashFxRequest& request) {
  // The confirmation closes this dialog after its success, if it is still open.
  Dialog::presentNew<CashFxPage>(parentWidget(), request, [self = QPointer<TradeWithDropPage>(this)] {
    if (self) self->close();
  });
}

// Rewrites the widgets from the state on every update, so a change needs no separate path to its
// widget. Setting a value must not start a new change of the state, or the two would call each
// other in a loop.
void TradeWithDropPage::refresh() {
  const TradeWithDropState* s = logic_->state();
  const MoneyColors& colors = MoneyColors::current();
  // An unread account and one without a number look the same: "证券" with nothing behind it.
  const QString number = s->account ? s->account->accountNo.value_or(QString()) : QString();
  MineWidgets::setTextIfChanged(account_, Texts::tr(QStringLiteral("证券")) + QStringLiteral("  ") + number);
  for (ChooseBoxPage* c : choices_) c->setGroupValue(s->cashIndex);
  MineWidgets::setTextIfChanged(withdrawable_, s->canWithDropText);
  // Brings the state's text back into the field; this is how the separators and the amount from
  // "全部" appear there.
  MoneyWidgets::syncField(amount_, s->amountText);
  // The card box and the bank row change together. Without a card they show "请选择" and "--" in the
  // colour for empty values, so the text colour has to be set again once a card is there.
  if (s->card) {
    card_->setText(MyTradeWithDropCard::cardText(*s->card));
    MineWidgets::setTextIfChanged(bank_, s->card->bankName);
    MineWidgets::setColor(bank_, colors.text);
  } else {
    card_->setText(Texts::tr(QStringLiteral("请选择")), true);
    MineWidgets::setTextIfChanged(bank_, QStringLiteral("--"));
    MineWidgets::setColor(bank_, colors.emptyValue);
  }
  // The same two conditions tradeSubmitApply checks first, so an enabled button does react.
  submit_->setEnabled(!logic_->isSending() && logic_->accountRead());
}

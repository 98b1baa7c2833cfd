/*
 * Lays out the offline deposit form and ties it to its controller. Input goes one way: taps and
 * typing call the controller, which changes its state and asks for an update. `refresh()` then
 * copies the state back into the widgets, so none of them holds a value of its own that counts.
 * Closing takes the same route: the title bar and a successful order both reach the dialog's
 * `close()` through the controller, which stops itself first.
 */
#include "pages/mine/pc/deposit/trade_startgolden/qd_trade_start_golden_page.h"

#include "common/style_text.h"
#include "pages/mine/pc/deposit/trade_startgolden/dropdown/my_trade_start_golden_card.h"
#include "pages/mine/pc/deposit/trade_startgolden/my_start_golden_company_account.h"
#include "pages/mine/pc/deposit/trade_startgolden/receipt_picture_box.h"
#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_logic.h"
#include "pages/mine/pc/finance/finance_drop_field.h"
#include "pages/mine/pc/mine_widgets.h"
#include "pages/mine/pc/money/money_colors.h"
#include "pages/mine/pc/money/money_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/input_format.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Page = QDTradeStartGoldenPage;

// A row of the centre part: the label in its 2 parts, then `value`.
QHBoxLayout* depositRow(const QString& label, QWidget* value, QWidget* parent) {
  // With the page's constants the content is 320 wide: the label takes 320 * 2 / 7 = 91 and the
  // field the other 229. The stretch takes up whatever a narrower value leaves.
  auto* row = new QHBoxLayout();
  row->setContentsMargins(Page::kPadding, 0, Page::kPadding, 0);
  row->setSpacing(0);
  row->addWidget(MoneyWidgets::rowLabel(label, Page::kLabelPart, parent));
  row->addWidget(value);
  row->addStretch(1);
  return row;
}

// Translates first and escapes afterwards, so that a "<" or "&" in a translation shows as a
// character in the rich text labels instead of being read as markup.
QString escaped(const char* key) { return Texts::tr(QString::fromUtf8(key)).toHtmlEscaped(); }

// The first paragraph: the text around the link to the receiving account.
QString instructionsHtml(const MoneyColors& colors) {
  // The href is only a marker that makes the text clickable; the handler does not look at it. One
  // `arg` call fills all four places in a single pass, so a "%1" inside a translation is not
  // replaced in turn.
  return QStringLiteral("%1<a href=\"#account\" style=\"color:%2; text-decoration:underline;\">%3</a>%4")
      .arg(escaped("1.将资金汇款至"), StyleText::color(colors.highlight), escaped("客户公司银行账户"),
           escaped("请使用您在本软件中绑定的银行卡操作"));
}

}  // namespace

QDTradeStartGoldenPage::QDTradeStartGoldenPage(QWidget* window, TradeStartGoldenLogic* logic)
    : Dialog(window, Backdrop::IgnoreTaps) {
  namespace W = MoneyWidgets;
  setObjectName(QStringLiteral("QDTradeStartGoldenPage"));
  logic_ = logic ? logic : new TradeStartGoldenLogic();
  // From here on the dialog owns the controller, a passed one included, and deletes it as its
  // child; the caller must not delete it as well.
  logic_->setParent(this);
  const MoneyColors& colors = MoneyColors::current();
  panel()->setFixedWidth(kWidth);
  QVBoxLayout* column = panelLayout();
  // Closes through the controller, not directly, so that it drops its card subscription and begins
  // its own close before the dialog goes.
  column->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("发起入金")), [this] { logic_->showStartGoldenCancel([this] { close(); }); }, panel()));
  column->addWidget(new MineDivider(Qt::Horizontal, panel()));
  column->addSpacing(kPadding);

  auto* centre = new QVBoxLayout();
  centre->setContentsMargins(kPadding, 0, kPadding, 0);
  centre->setSpacing(0);
  instructions_ = MineWidgets::label(QString(), kTextPx, colors.text, panel());
  instructions_->setObjectName(QStringLiteral("instructions"));
  instructions_->setTextFormat(Qt::RichText);
  instructions_->setText(instructionsHtml(colors));
  instructions_->setWordWrap(true);
  // Links react to the mouse but the text cannot be selected. QLabel opens no link itself by
  // default; it emits `linkActivated`, which asks for the account.
  instructions_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(instructions_, &QLabel::linkActivated, logic_, [this] { getBankInfo(); });
  centre->addWidget(instructions_);
  centre->addSpacing(15);
  QLabel* notify = MineWidgets::label(QString(), kTextPx, colors.text, panel());
  notify->setTextFormat(Qt::RichText);
  notify->setText(QStringLiteral("<p style=\"line-height:150%\">%1</p>")
                      .arg(escaped("如您已汇款，请填写以下入金信息，通知客户查收入账")));
  notify->setWordWrap(true);
  centre->addWidget(notify);
  column->addLayout(centre);
  column->addSpacing(10);

  card_ = new FinanceDropField(
      kFieldPart, kFieldHeight, kTextPx, [this] { showGoldenCard(); }, panel());
  card_->setObjectName(QStringLiteral("card"));
  card_->setArrow(FinanceDropField::Arrow::kPicture, 5);
  column->addLayout(depositRow(Texts::tr(QStringLiteral("入金银行卡")), card_, panel()));
  column->addSpacing(5);

  // `currencyRow` puts its choice boxes into the list passed to it. `refresh()` later walks that
  // list to mark the chosen value, so the list has to be a member.
  column->addLayout(W::currencyRow(
      Texts::tr(QStringLiteral("入金币种")), kCurrencyLabel, {2, 4, 3}, 0,
      QDLogic::forward(logic_, [](TradeStartGoldenLogic* l, int v) { l->getRadioButton(v); }), startChoices_, panel()));
  column->addSpacing(5);

  MyAlertFieldOptions amount =
      W::amountFieldOptions(Texts::tr(QStringLiteral("请输入入金金额")), kFieldPart, kFieldHeight);
  // Each edit goes to the controller, which formats the text; the formatted amount comes back into
  // the field through `refresh()`.
  amount.onChanged =
      QDLogic::forward(logic_, [](TradeStartGoldenLogic* l, const QString& text) { l->moneyChanged(text); });
  amount_ = new MyAlertFieldPage(amount, panel());
  amount_->setObjectName(QStringLiteral("amount"));
  amount_->field()->addFilter(&InputFormat::formatEditUpdate);
  amount_->setFixedWidth(kFieldPart);
  column->addLayout(depositRow(Texts::tr(QStringLiteral("入金金额")), amount_, panel()));
  column->addSpacing(5);

  column->addLayout(
      W::currencyRow(Texts::tr(QStringLiteral("到账币种")), kCurrencyLabel, {1, 2, 3}, 0,
                     QDLogic::forward(logic_, [](TradeStartGoldenLogic* l, int v) { l->getAccountButton(v); }),
                     accountChoices_, panel()));
  column->addSpacing(5);

  QLabel* uploadNote =
      MineWidgets::label(Texts::tr(QStringLiteral("请上传汇款凭证照片等相关资料")), kNotePx, colors.note, panel());
  uploadNote->setWordWrap(true);
  uploadNote->setFixedWidth(kFieldPart);
  column->addLayout(depositRow(Texts::tr(QStringLiteral("上传凭证")), uploadNote, panel()));
  column->addSpacing(14);

  auto* pictures = new QHBoxLayout();
  // Indented by the padding and the label part, 20 + 91 = 111, so the boxes start where the fields
  // of the rows above start.
  pictures->setContentsMargins(kPadding + kLabelPart, 0, kPadding, 0);
  pictures->setSpacing(kBoxGap);
  // (229 - 20) / 2 is 104 in whole pixels; two boxes and the gap take 228, and the stretch after
  // them absorbs the odd pixel.
  const int boxWidth = (kFieldPart - kBoxGap) / 2;
  for (int box = 0; box < 2; ++box) {
    // `box` is captured by value: 0 or 1 names the same slot here, in the controller's state and
    // in `refresh()`.
    boxes_[box] = new ReceiptPictureBox(
        boxWidth, QDLogic::forward(logic_, [box](TradeStartGoldenLogic* l) { l->showUploadPicture(box); }),
        QDLogic::forward(logic_, [box](TradeStartGoldenLogic* l) { l->showCancelPicture(box); }), panel());
    boxes_[box]->setObjectName(box == 0 ? QStringLiteral("pictureOne") : QStringLiteral("pictureTwo"));
    pictures->addWidget(boxes_[box]);
  }
  pictures->addStretch(1);
  column->addLayout(pictures);
  column->addSpacing(20);

  QLabel* note = MineWidgets::label(
      Texts::tr(QStringLiteral("说明：预估到账时间为1~4个工作日，实时进度及实际到账 情况请至[我的资金流水]中查看")),
      kNotePx, colors.note, panel());
  note->setWordWrap(true);
  note->setContentsMargins(kPadding, 0, kPadding, 0);
  column->addWidget(note);
  column->addSpacing(20);

  submit_ = W::submitButton(Texts::tr(QStringLiteral("提交")), panel());
  column->addLayout(W::centred({submit_}, 0));
  column->addSpacing(20);

  connect(submit_, &QPushButton::clicked, logic_, [this] {
    // The order is answered later, when the dialog may already be gone, so the callback holds a
    // guarded pointer and not a bare `this`.
    logic_->tradeStartGolden([self = QPointer<QDTradeStartGoldenPage>(this)] {
      if (self) self->close();
    });
  });
  // The drop-down only fires an event and does not close itself here; it is dismissed once the
  // controller has taken the card.
  connect(logic_, &TradeStartGoldenLogic::cardChosen, this, [] { PopToastManager::instance().dismiss(); });
  connect(logic_, &QDLogic::updateRequested, this, [this] { refresh(); });
  // Started after the connections above, so no update request from the start is missed. The
  // `refresh()` that follows shows the initial state without waiting for a reply.
  logic_->onInit();
  refresh();
}

void QDTradeStartGoldenPage::getBankInfo() {
  QWidget* parent = parentWidget();
  // The account is shown over the parent window, which may be destroyed before the reply.
  // `hadWindow` tells that case, where nothing is shown, from a dialog that never had a parent,
  // where a null window is passed on.
  logic_->getBankInfo([window = QPointer<QWidget>(parent), hadWindow = parent != nullptr](const QString& html) {
    if (hadWindow && !window) return;
    Dialog::presentNew<MyStartGoldenCompanyAccount>(window.data(), html);
  });
}

void QDTradeStartGoldenPage::showGoldenCard() {
  // Takes the focus from the amount field, or whichever widget has it, so that typing does not go
  // on there behind the list.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  const QList<BankListModel>& cards = logic_->state()->cardList;
  // The position is relative to this dialog. The offset of 26 equals the field's height, so the
  // list begins at the field's lower edge.
  const QPoint corner = card_->mapTo(this, QPoint(0, 0));
  using trade_startgolden::MyTradeStartGoldenCard;
  PopToastManager::instance().buildUI(new MyTradeStartGoldenCard(cards), this, corner.x(), corner.y() + kDropOffsetY,
                                      MyTradeStartGoldenCard::popupHeight(cards.size()), 0, 0,
                                      MyTradeStartGoldenCard::kWidth);
}

// Runs on every update request, so it must be cheap to repeat: a box given the path it already
// shows returns at once and does not decode again. The submit button is off while an order is
// being sent.
void QDTradeStartGoldenPage::refresh() {
  const TradeStartGoldenState* s = logic_->state();
  if (s->selectCard) {
    card_->setText(TradeStartGoldenLogic::cardText(*s->selectCard));
  } else {
    card_->setText(Texts::tr(QStringLiteral("请选择")), true);
  }
  for (ChooseBoxPage* c : startChoices_) c->setGroupValue(s->startCurrency);
  for (ChooseBoxPage* c : accountChoices_) c->setGroupValue(s->accountCurrency);
  MoneyWidgets::syncField(amount_, s->amountText);
  for (int box = 0; box < 2; ++box) boxes_[box]->setPicturePath(logic_->imageOf(box));
  submit_->setEnabled(!logic_->isSending());
}

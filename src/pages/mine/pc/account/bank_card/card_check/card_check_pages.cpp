/*
 * Builds two read-only card dialogs out of label and value rows. The personal one takes over a
 * logic object, lays out its rows from the state that object already holds, and starts the area
 * lookup as the last step of its constructor. When the answer comes, the changed signal leads to
 * refresh(), which finds the area rows by their titles and fills them in. Closing that dialog
 * deletes the logic, so code that runs later has to expect a null logic_. The corporate dialog
 * needs no logic: its values come from the card it is given.
 */
#include "pages/mine/pc/account/bank_card/card_check/card_check_pages.h"

#include "pages/mine/pc/account/bank_card/bank_card_colors.h"
#include "pages/mine/pc/account/bank_card/bank_card_metrics.h"
#include "pages/mine/pc/account/bank_card/card_check/card_check_pop_logic.h"
#include "pages/mine/pc/account/bank_card/card_dialog_parts.h"
#include "pages/mine/pc/mine_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/field_disable_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kCheckLabelWidth = 80;
constexpr int kCheckValueWidth = 260;
constexpr int kCheckRowHeight = 28;
constexpr int kCheckTallRowHeight = 30;
constexpr int kCheckDetailsHeight = 150;
constexpr int kCheckDetailsLabelWidth = 88;
constexpr int kCheckOrganLabelWidth = 100;
constexpr int kCheckOrganValueWidth = 220;
// Outside zh_CN the labels take room from the values: "Country/Region" and
// "Remittance route No." were cut even at the label's smallest size.
constexpr int kCheckLabelWidthOther = 115;
// The labels take exactly what the values give up, so a row keeps its total width: 80 + 260 and
// 115 + 225 are both 340, 100 + 220 and 135 + 185 are both 320.
constexpr int kCheckValueWidthOther = 225;
constexpr int kCheckOrganLabelWidthOther = 135;
constexpr int kCheckOrganValueWidthOther = 185;

}  // namespace

CardCheckPopPage::CardCheckPopPage(QWidget* window, CardCheckPopLogic* logic) : Dialog(window), logic_(logic) {
  setObjectName(QStringLiteral("CardCheckPopPage"));
  // As a child of the dialog the logic cannot outlive it, even when the dialog is destroyed
  // without a close event.
  logic_->setParent(this);
  panel()->setFixedWidth(kWidth);
  CardDialogParts::fillGround(panel());
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("查看银行卡")), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  panelLayout()->addSpacing(BankCardMetrics::kDialogTop);

  const CardCheckPopState* state = logic_->state();
  const bool chinese = Texts::isChineseLocale();
  // Each row is also kept in rows_, where row() looks it up later. The gap follows the row, so one
  // also stands before the details block or the bottom spacing.
  const auto addRow = [this, chinese](const char* key, const QString& value, int height) {
    auto* row = new FieldDisablePage(
        CardDialogParts::readOnlyRow(QString::fromUtf8(key), value, chinese ? kCheckLabelWidth : kCheckLabelWidthOther,
                                     chinese ? kCheckValueWidth : kCheckValueWidthOther, height),
        panel());
    panelLayout()->addWidget(row);
    panelLayout()->addSpacing(BankCardMetrics::kRowGap);
    rows_ << row;
  };
  addRow("姓名", state->realName, kCheckRowHeight);
  addRow("卡号/账号", state->cardNumber, kCheckRowHeight);
  if (state->showsBankRow) addRow("开户行", state->bankName, kCheckRowHeight);
  if (!state->isOtherBank) {
    // The logic's constructor sets the country; province and city come from the lookup and reach
    // their rows through refresh().
    addRow("国家/地区", state->country, kCheckTallRowHeight);
    addRow("开户省", state->province, kCheckRowHeight);
    addRow("开户市", state->city, kCheckRowHeight);
    addRow("开户支行", state->kfBankName, kCheckTallRowHeight);
  } else {
    const BankCardColors& colors = BankCardColors::current();
    details_ = new QWidget(panel());
    details_->setObjectName(QStringLiteral("detailsBlock"));
    details_->setFixedHeight(kCheckDetailsHeight);
    auto* block = new QHBoxLayout(details_);
    block->setContentsMargins(FieldDisablePage::kLeading, 0, 0, 0);
    block->setSpacing(0);
    QLabel* label = MineWidgets::label(Texts::tr(QStringLiteral("详细信息")), BankCardMetrics::kFieldPx,
                                       colors.secondary, details_);
    label->setFixedWidth(kCheckDetailsLabelWidth);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    block->addWidget(label, 0, Qt::AlignTop);
    auto* scroll = new QScrollArea(details_);
    scroll->setFixedSize(kCheckValueWidth, kCheckDetailsHeight);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label follows the viewport's width, so a long text wraps and grows downwards, and only
    // vertical scrolling is needed.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // For another bank the branch name field holds the free details text, the same field that
    // fills the branch row of a listed bank.
    QLabel* text = MineWidgets::label(state->kfBankName, BankCardMetrics::kFieldPx, colors.text, scroll);
    text->setObjectName(QStringLiteral("detailsText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setAutoFillBackground(false);
    scroll->setWidget(text);
    block->addWidget(scroll, 0, Qt::AlignTop);
    block->addStretch(1);
    panelLayout()->addWidget(details_);
  }
  panelLayout()->addSpacing(BankCardMetrics::kDialogBottom);
  // Connected before onInit(), so that no changed signal of the lookup can be missed.
  connect(logic_.data(), &CardCheckPopLogic::changed, this, [this] { refresh(); });
  logic_->onInit();
}

CardCheckPopLogic* CardCheckPopPage::logic() const { return logic_.data(); }

// Titles are compared after translation, so the key is the Chinese source text. The result is
// nullptr for a row that was not built, such as the area rows of another bank's card.
FieldDisablePage* CardCheckPopPage::row(const QString& titleKey) const {
  for (FieldDisablePage* r : rows_)
    if (r->title() == Texts::tr(titleKey)) return r;
  return nullptr;
}

QString CardCheckPopPage::detailsText() const {
  const auto* text = details_ ? details_->findChild<QLabel*>(QStringLiteral("detailsText")) : nullptr;
  return text ? text->text() : QString();
}

// Writes only the values the lookup can change and skips rows that do not exist. logic_ is null
// once closeEvent() has run.
void CardCheckPopPage::refresh() {
  if (!logic_) return;
  if (FieldDisablePage* r = row(QStringLiteral("国家/地区"))) r->setValue(logic_->state()->country);
  if (FieldDisablePage* r = row(QStringLiteral("开户省"))) r->setValue(logic_->state()->province);
  if (FieldDisablePage* r = row(QStringLiteral("开户市"))) r->setValue(logic_->state()->city);
}

void CardCheckPopPage::closeEvent(QCloseEvent* event) {
  // Deleting the logic here ends its signals as soon as the view closes, however long the dialog
  // object itself lives on. The QPointer turns null by itself, so a second close event deletes
  // nothing.
  delete logic_.data();
  Dialog::closeEvent(event);
}

CardCheckOrganPage::CardCheckOrganPage(QWidget* window, const BankListModel& card) : Dialog(window) {
  setObjectName(QStringLiteral("CardCheckOrganPage"));
  panel()->setFixedSize(kWidth, kHeight);
  CardDialogParts::fillGround(panel());
  panelLayout()->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("查看银行卡")), [this] { close(); }, panel()));
  panelLayout()->addSpacing(BankCardMetrics::kDialogTop);
  const std::pair<const char*, QString> fields[] = {{"银行账户名", card.bankAccount}, {"银行账号", card.cardNoEdit},
                                                    {"银行名称", card.bankName},      {"SWIFT代码", card.swiftCode},
                                                    {"汇款路径号码", card.pathCode},  {"银行地址", card.bankAddress}};
  bool first = true;
  for (const auto& [key, value] : fields) {
    // The gap goes before each row but the first, so six rows have five gaps and none trails the
    // last.
    if (!first) panelLayout()->addSpacing(BankCardMetrics::kRowGap);
    first = false;
    const bool chinese = Texts::isChineseLocale();
    auto* row = new FieldDisablePage(
        CardDialogParts::readOnlyRow(QString::fromUtf8(key), value,
                                     chinese ? kCheckOrganLabelWidth : kCheckOrganLabelWidthOther,
                                     chinese ? kCheckOrganValueWidth : kCheckOrganValueWidthOther, kCheckRowHeight),
        panel());
    panelLayout()->addWidget(row);
    rows_ << row;
  }
  // The panel's height is fixed; the stretch takes what the rows leave over and keeps them
  // together at the top.
  panelLayout()->addStretch(1);
}

/*
 * Lays out the transfer form and joins it to its controller. Input flows one way: the fields and
 * choosers call the logic, the logic changes its state and signals an update, and refresh() copies
 * the state back into the widgets. The account pop-up is not wired to the page directly; its
 * choice reaches the logic as an event, and the logic's signal then dismisses the pop-up. The
 * constructor creates the widgets and connects the signals before it starts the logic, because
 * refresh() touches nearly all of them.
 */
#include "pages/mine/pc/transfer/my_transfer_page.h"

#include "pages/mine/pc/mine_widgets.h"
#include "pages/mine/pc/money/money_colors.h"
#include "pages/mine/pc/money/money_widgets.h"
#include "pages/mine/pc/transfer/my_transfer_logic.h"
#include "pages/mine/pc/transfer/my_transfer_pop_page.h"
#include "pages/mine/pc/transfer/transfer_fx_page.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/field_disable_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_button_page.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTransferRowHeight = 28;
constexpr int kTransferChooserHeight = 26;
constexpr int kTransferNotePx = 12;
constexpr int kTransferSuffixWidth = 40;

// Both account choosers share this look and differ in title, height and tap action. The leading
// gap, label and field widths match the entry fields', so the columns line up.
MyAlertButtonPage* transferChooser(const QString& title, int height, std::function<void()> onTap, QWidget* parent) {
  const MoneyColors& colors = MoneyColors::current();
  MyAlertButtonOptions o;
  o.leadingWidth = MoneyWidgets::kLeading;
  o.titleWidth = MyTransferPage::kLabelWidth;
  o.fieldWidth = MyTransferPage::kFieldWidth;
  o.height = height;
  o.title = title;
  o.titleColor = colors.label;
  o.valueColor = colors.text;
  o.hintColor = colors.hint;
  o.borderColor = colors.border;
  o.onTap = std::move(onTap);
  return new MyAlertButtonPage(o, parent);
}

}  // namespace

MyTransferPage::MyTransferPage(QWidget* window, MyTransferLogic* logic) : Dialog(window, Backdrop::IgnoreTaps) {
  namespace W = MoneyWidgets;
  setObjectName(QStringLiteral("MyTransferPage"));
  // The page becomes the parent of either controller, so a caller that passes one must not delete
  // it itself.
  logic_ = logic ? logic : new MyTransferLogic();
  logic_->setParent(this);
  const MoneyColors& colors = MoneyColors::current();
  panel()->setFixedWidth(kWidth);
  QVBoxLayout* column = panelLayout();
  column->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("机构内转")), [this] { close(); }, panel()));
  column->addSpacing(20);

  FieldDisableOptions name;
  name.title = Texts::tr(QStringLiteral("姓名"));
  name.titleWidth = kLabelWidth;
  name.fieldWidth = kFieldWidth;
  name.height = kTransferRowHeight;
  name.showBorder = true;
  name.borderColor = colors.border;
  name.titleColor = colors.label;
  name.valueColor = colors.text;
  // The account number is read once here; the logic fills it in its constructor, so it is ready
  // before onInit(). refresh() does not touch this row.
  name.value = Texts::tr(QStringLiteral("证券")) + QStringLiteral(" ") + logic_->state()->accountNo;
  name_ = new FieldDisablePage(name, panel());
  column->addWidget(name_);
  column->addSpacing(14);

  // The source chooser's row is where both pop-ups are placed from.
  auto* sourceRow = new QWidget(panel());
  sourceRow->setObjectName(QStringLiteral("sourceRow"));
  sourceRow->setFixedHeight(kTransferRowHeight);
  auto* sourceLayout = new QVBoxLayout(sourceRow);
  sourceLayout->setContentsMargins(0, 0, 0, 0);
  source_ = transferChooser(
      Texts::tr(QStringLiteral("转出账号")), kTransferChooserHeight, [this] { transferClick(true); }, sourceRow);
  // The chooser is 26 high in a row of 28, which leaves one pixel above and below it. The pop-up
  // offsets count from the row, not from the chooser.
  sourceLayout->addWidget(source_, 0, Qt::AlignVCenter);
  column->addWidget(sourceRow);
  column->addSpacing(5);

  const auto pick = QDLogic::forward(logic_, [](MyTransferLogic* l, int value) { l->getTransferIndex(value); });
  // The values 1 to 3 are the indexes the logic turns into currency codes. The group starts at 0,
  // which matches none of them and is the index subMit() refuses as no currency.
  column->addLayout(
      W::currencyRow(Texts::tr(QStringLiteral("转出币种")), kLabelWidth, {1, 2, 3}, 0, pick, choices_, panel()));
  column->addSpacing(5);

  auto* figureRow = new QHBoxLayout();
  figureRow->setContentsMargins(W::kLeading, 0, 0, 0);
  figureRow->setSpacing(10);
  QLabel* figureLabel = MineWidgets::label(Texts::tr(QStringLiteral("参考可转出金额")), 14, colors.label, panel());
  figureLabel->setFixedHeight(kTransferChooserHeight);
  figureRow->addWidget(figureLabel);
  transferable_ = MineWidgets::label(QString(), 14, colors.text, panel());
  transferable_->setObjectName(QStringLiteral("transferable"));
  figureRow->addWidget(transferable_, 1);
  column->addLayout(figureRow);
  column->addSpacing(14);

  MyAlertFieldOptions amount =
      W::fieldOptions(Texts::tr(QStringLiteral("转出金额")), Texts::tr(QStringLiteral("请输入")), kLabelWidth);
  amount.isNumber = true;
  amount.maxLength = 20;
  // Two decimals match the whole cents in which the logic compares the amount with the limit.
  amount.decimalDigits = 2;
  amount.showSuffix = true;
  // Starts empty but with its place reserved; refresh() writes the code of the chosen currency
  // into it.
  amount.suffixText = QString();
  amount.suffixWidth = kTransferSuffixWidth;
  amount.onChanged =
      QDLogic::forward(logic_, [](MyTransferLogic* l, const QString& text) { l->changeMoneyValue(text); });
  amount_ = new MyAlertFieldPage(amount, panel());
  amount_->setObjectName(QStringLiteral("amount"));
  column->addWidget(amount_);
  column->addSpacing(14);

  // Sits directly in the panel, without a row of its own, because its pop-up is also placed from
  // the source row.
  target_ = transferChooser(
      Texts::tr(QStringLiteral("转入账号")), kTransferRowHeight, [this] { transferClick(false); }, panel());
  column->addWidget(target_);
  column->addSpacing(1);

  MyAlertFieldOptions remark =
      W::fieldOptions(Texts::tr(QStringLiteral("备注")), Texts::tr(QStringLiteral("选填")), kLabelWidth);
  remark.maxLength = 20;
  remark.onChanged =
      QDLogic::forward(logic_, [](MyTransferLogic* l, const QString& text) { l->changeRemarkValue(text); });
  remark_ = new MyAlertFieldPage(remark, panel());
  remark_->setObjectName(QStringLiteral("remark"));
  column->addWidget(remark_);
  column->addSpacing(30);

  QLabel* note = MineWidgets::label(Texts::tr(QStringLiteral("机构内转说明")), kTransferNotePx, colors.note, panel());
  note->setWordWrap(true);
  note->setContentsMargins(W::kLeading, 0, W::kLeading, 0);
  column->addWidget(note);
  column->addSpacing(20);

  submit_ = W::submitButton(Texts::tr(QStringLiteral("提交")), panel(), W::kButtonWidth, kTransferChooserHeight);
  column->addLayout(W::centred({submit_}, 0));
  column->addSpacing(20);

  // The logic is the connection's context, so the slot is disconnected when the logic is
  // destroyed.
  connect(submit_, &QPushButton::clicked, logic_, [this] {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    logic_->subMit(
        [self = QPointer<MyTransferPage>(this)] {
          if (self) self->close();
        },
        [this](const TransferFxRequest& request) { openConfirmation(request); });
  });
  // Runs for source and receiving choices alike, since the logic emits the signal for both.
  connect(logic_, &MyTransferLogic::accountChosen, this, [] { PopToastManager::instance().dismiss(); });
  connect(logic_, &QDLogic::updateRequested, this, [this] { refresh(); });
  // Comes after the connections, so that no update from the logic is missed. The refresh() that
  // follows shows the starting state without waiting for the account list.
  logic_->onInit();
  refresh();
}

void MyTransferPage::transferClick(bool source) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  // The logic has to know which chooser was tapped before a row can be chosen, as the event from
  // the pop-up names only the account.
  logic_->transferClick(source);
  const QList<AccountTransfer>& accounts = logic_->state()->accounts;
  // The chooser's parent is the source row; its top left corner is mapped into this page's
  // coordinates for both pop-ups.
  const QPoint anchor = source_->parentWidget()->mapTo(this, QPoint(0, 0));
  // With the row at y 100, the source list is placed at 126 and the receiving list at 246. The
  // height follows the accounts: 4 give 120, 10 give 300, and more stay at 300. kPopX is 96, the
  // leading 20 plus the label's 76, so the list starts where the field does.
  PopToastManager::instance().buildUI(
      new MyTransferPopPage(accounts), this, anchor.x(), anchor.y() + (source ? kSourcePopY : kTargetPopY),
      MyTransferPopPage::popupHeight(accounts.size()), kPopX, 0, MyTransferPopPage::kWidth);
}

void MyTransferPage::openConfirmation(const TransferFxRequest& request) {
  // The confirmation closes this dialog after its success, if it is still open.
  Dialog::presentNew<TransferFxPage>(parentWidget(), request, [self = QPointer<MyTransferPage>(this)] {
    if (self) self->close();
  });
}

// Copies the whole state each time, whatever changed, so it must stay cheap and free of side
// effects on the logic's choices.
void MyTransferPage::refresh() {
  const MyTransferState* s = logic_->state();
  source_->setValue(s->sourceText);
  target_->setValue(s->targetText);
  for (ChooseBoxPage* c : choices_) c->setGroupValue(s->transferIndex);
  MineWidgets::setTextIfChanged(transferable_, s->canTransferText);
  // The logic reformats the amount after each change, so the text may differ from what was typed;
  // only then is the field rewritten.
  MoneyWidgets::syncField(amount_, s->moneyText);
  if (amount_->suffix()) amount_->suffix()->setText(MyTransferLogic::currencyOf(s->transferIndex));
  // Disabled while a request is under way, matching the check at the top of subMit().
  submit_->setEnabled(!logic_->isSending());
}

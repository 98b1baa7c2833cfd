/*
 * Builds the exchange dialog and ties its widgets to ExchangeLogic. Edits and choices are
 * forwarded to the controller, which changes its state and asks for an update; refresh() then
 * copies the state back into the widgets. The widgets thus show what the controller holds rather
 * than keeping a separate record of the choices. A successful application closes the dialog
 * through a callback.
 */
#include "pages/mine/pc/exchange/exchange_page.h"

#include "pages/mine/pc/exchange/exchange_logic.h"
#include "pages/mine/pc/mine_widgets.h"
#include "pages/mine/pc/money/money_colors.h"
#include "pages/mine/pc/money/money_widgets.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/form/choose_box_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/style/palette_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used for both currency rows, the target as well as the source.
constexpr int kSourceLabelWidth = 65;
constexpr int kLabelWidth = 76;
constexpr int kNoticePx = 12;

}  // namespace

ExchangePage::ExchangePage(QWidget* window, ExchangeLogic* logic) : Dialog(window, Backdrop::IgnoreTaps) {
  namespace W = MoneyWidgets;
  setObjectName(QStringLiteral("ExchangePage"));
  logic_ = logic ? logic : new ExchangeLogic();
  // As a child of the dialog the controller is deleted with it, whether it was passed in or made
  // here.
  logic_->setParent(this);
  const MoneyColors& colors = MoneyColors::current();
  panel()->setFixedWidth(W::kDialogWidth);
  QVBoxLayout* column = panelLayout();
  column->addWidget(new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("换汇")), [this] { close(); }, panel()));

  QLabel* notice = MineWidgets::label(Texts::tr(QStringLiteral("换汇金额会在审核后到账，具体汇率以实际到账为准。")),
                                      kNoticePx, colors.noticeText, panel());
  notice->setObjectName(QStringLiteral("notice"));
  notice->setWordWrap(true);
  // A child widget doesn't paint its palette's Window colour by itself; without this the notice's
  // ground would not show.
  notice->setAutoFillBackground(true);
  PaletteColors::set(notice, QPalette::Window, colors.noticeGround);
  notice->setContentsMargins(W::kLeading, 8, W::kLeading, 8);
  column->addWidget(notice);
  column->addSpacing(20);

  const auto pickOut = QDLogic::forward(logic_, [](ExchangeLogic* l, int value) { l->changeIndex(value); });
  // The values 0, 1 and 2 are the indexes currencyOf turns into HKD, CNH and USD; -1 starts with
  // none chosen. The row's boxes are kept in outChoices_ so that refresh() can mark the chosen
  // one.
  column->addLayout(W::currencyRow(Texts::tr(QStringLiteral("换出币种")), kSourceLabelWidth, {0, 1, 2}, -1, pickOut,
                                   outChoices_, panel()));
  column->addSpacing(8);

  auto* availableRow = new QHBoxLayout();
  availableRow->setContentsMargins(W::kLeading, 0, 0, 0);
  availableRow->setSpacing(0);
  availableRow->addWidget(W::rowLabel(Texts::tr(QStringLiteral("可用本金")), kLabelWidth, panel()));
  available_ = MineWidgets::label(QString(), 14, colors.label, panel());
  available_->setObjectName(QStringLiteral("available"));
  availableRow->addWidget(available_, 1);
  column->addLayout(availableRow);
  column->addSpacing(20);

  MyAlertFieldOptions amount =
      W::fieldOptions(Texts::tr(QStringLiteral("换汇换出")), Texts::tr(QStringLiteral("请输入")));
  amount.isNumber = true;
  amount.maxLength = 20;
  // Two decimals, since the controller compares amounts in cents.
  amount.decimalDigits = 2;
  // The edit makes a round trip: moneyChanged stores the text with separators, and refresh() puts
  // that text back into the field.
  amount.onChanged = QDLogic::forward(logic_, [](ExchangeLogic* l, const QString& text) { l->moneyChanged(text); });
  amount_ = new MyAlertFieldPage(amount, panel());
  amount_->setObjectName(QStringLiteral("amount"));
  column->addWidget(amount_);
  column->addSpacing(14);

  const auto pickIn = QDLogic::forward(logic_, [](ExchangeLogic* l, int value) { l->changeInIndex(value); });
  column->addLayout(W::currencyRow(Texts::tr(QStringLiteral("换入币种")), kSourceLabelWidth, {0, 1, 2}, -1, pickIn,
                                   inChoices_, panel()));
  column->addSpacing(14);

  MyAlertFieldOptions remark = W::fieldOptions(Texts::tr(QStringLiteral("备注")), Texts::tr(QStringLiteral("选填")));
  remark.maxLength = 50;
  remark.onChanged = QDLogic::forward(logic_, [](ExchangeLogic* l, const QString& text) { l->remarkChanged(text); });
  remark_ = new MyAlertFieldPage(remark, panel());
  remark_->setObjectName(QStringLiteral("remark"));
  column->addWidget(remark_);
  column->addSpacing(40);

  QPushButton* cancel = W::cancelButton(panel());
  submit_ = W::submitButton(Texts::tr(QStringLiteral("提交申请")), panel());
  column->addLayout(W::centred({cancel, submit_}, W::kButtonGap));
  column->addSpacing(30);

  connect(cancel, &QPushButton::clicked, this, [this] { close(); });
  // The reply can arrive after the dialog is gone, so the callback holds a QPointer and does
  // nothing once it is null.
  connect(submit_, &QPushButton::clicked, logic_, [this] {
    logic_->submitApply([self = QPointer<ExchangePage>(this)] {
      if (self) self->close();
    });
  });
  connect(logic_, &QDLogic::updateRequested, this, [this] { refresh(); });
  // Must follow the creation of all widgets, as refresh() uses each of their pointers; it shows
  // the empty starting state.
  refresh();
}

// Runs after every controller update and can be repeated freely. The remark is left out: it only
// travels from the field to the state.
void ExchangePage::refresh() {
  const ExchangeState* s = logic_->state();
  for (ChooseBoxPage* c : outChoices_) c->setGroupValue(s->outIndex);
  for (ChooseBoxPage* c : inChoices_) c->setGroupValue(s->inIndex);
  MineWidgets::setTextIfChanged(available_, s->availableText);
  MoneyWidgets::syncField(amount_, s->amountText);
  // Disabled while a request is under way; submitApply refuses a second call on its own as well.
  submit_->setEnabled(!logic_->isSending());
}

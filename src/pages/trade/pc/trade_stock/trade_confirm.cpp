/*
 * Lays out the dialog that shows an order before it is sent, one row under another in the panel's
 * column. The constructor copies in the order's texts, adds the rows its type calls for and wires
 * the confirm button last. Values are read once while the rows are built, so the labels do not
 * follow later changes in the form.
 */
#include "pages/trade/pc/trade_stock/trade_confirm.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/confirm_once.h"
#include "pages/trade/pc/trade_stock/trade_dialog_rows.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog_button.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kCaptionSeparator = QStringLiteral(" : ");

// A row of the confirm dialog's body, inset from the panel's edges.
QHBoxLayout* confirmBodyRow(QVBoxLayout* column, int gapAbove) {
  // The gap is added to the column and not to the row's margins, so each caller sets its own
  // distance from the row above.
  column->addSpacing(gapAbove);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(TradeConfirm::kInset, 0, TradeConfirm::kInset, 0);
  row->setSpacing(0);
  column->addLayout(row);
  return row;
}

}  // namespace

TradeConfirm::TradeConfirm(QWidget* window, TradeDialogInfo dialogInfo, std::function<void()> onConfirm,
                           QColor sideColor)
    : Dialog(window), dialogInfo_(std::move(dialogInfo)) {
  panel()->setFixedWidth(kWidth);
  titleBar_ = new BaseDialogTitleBar(
      Texts::tr(QStringLiteral("交易确认")), [this] { close(); }, panel());
  panelLayout()->addWidget(titleBar_);
  // Each call appends to the same column, so the call order is the order on screen. A TWAP order
  // (typeIndex 1) gets the type row without the trigger row, a Trigger order (3) gets both, and a
  // limit order (0) gets neither.
  addSecurityRow(sideColor);
  if (dialogInfo_.typeIndex != 0) addAlgoTypeRow();
  addPriceRow();
  addAmountRow();
  if (dialogInfo_.typeIndex == 3) addTriggerRow();
  addButtons();
  // This has to follow addButtons(), because confirm_ is null until then.
  ConfirmOnce::connect(confirm_, std::move(onConfirm));
}

void TradeConfirm::showEvent(QShowEvent* event) {
  // The button is rearmed at each showing, so a dialog that is shown again can be confirmed again.
  ConfirmOnce::rearm(confirm_);
  Dialog::showEvent(event);
}

void TradeConfirm::addSecurityRow(const QColor& sideColor) {
  const ThemeColors& colors = ThemeColors::current();
  QHBoxLayout* row = confirmBodyRow(panelLayout(), kTop);
  row->addWidget(TradeDialogRows::label(panel(), Texts::tr(QStringLiteral("交易品种")),
                                        colors.keys.HASH_COLOR_C5CDD8_555555, kFontSize));
  security_ = TradeDialogRows::label(panel(), dialogInfo_.stockName + QLatin1Char(' ') + dialogInfo_.stockCode,
                                     colors.textPrimary, kFontSize);
  row->addWidget(security_);
  side_ = TradeDialogRows::label(panel(), dialogInfo_.sideText, sideColor, kFontSize);
  row->addWidget(side_);
  // The stretch takes the spare width, which keeps the three labels together at the left.
  row->addStretch(1);
}

void TradeConfirm::addAlgoTypeRow() {
  QHBoxLayout* row = confirmBodyRow(panelLayout(), kRowGap);
  algoType_ = TradeDialogRows::addPair(row, panel(), Texts::tr(QStringLiteral("算法类型")) + kCaptionSeparator,
                                       dialogInfo_.typeName, ThemeColors::current().textPrimary, kFontSize);
}

void TradeConfirm::addPriceRow() {
  const ThemeColors& colors = ThemeColors::current();
  QHBoxLayout* row = confirmBodyRow(panelLayout(), kRowGap);
  price_ = TradeDialogRows::addPair(row, panel(), Texts::tr(QStringLiteral("价格2")), dialogInfo_.priceText,
                                    colors.accent, kFontSize);
  num_ = TradeDialogRows::addPair(row, panel(), Texts::tr(QStringLiteral("股数")), dialogInfo_.numText,
                                  colors.textPrimary, kFontSize);
}

void TradeConfirm::addAmountRow() {
  QHBoxLayout* row = confirmBodyRow(panelLayout(), kRowGap);
  const QString caption = Texts::tr(QStringLiteral("金额2"));
  // The value starts empty because its text can be cut only once the label's font is known.
  amount_ = TradeDialogRows::addPair(row, panel(), caption, QString(), ThemeColors::current().textPrimary, kFontSize);
  amount_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Width left for the value: 380 - 2 * 20 = 340, less the caption. A caption 40 pixels wide
  // leaves 300.
  const int width = kWidth - 2 * kInset - QFontMetrics(amount_->font()).horizontalAdvance(caption);
  amount_->setText(TradeDialogRows::elideToLines(dialogInfo_.amountText, amount_->font(), width, kAmountLines));
  // addPair() puts the caption first in the row. Aligning it to the top keeps it beside the first
  // line when the amount takes several.
  if (QLayoutItem* captionItem = row->itemAt(0)) captionItem->setAlignment(Qt::AlignTop);
}

void TradeConfirm::addTriggerRow() {
  const QColor value = ThemeColors::current().textPrimary;
  QHBoxLayout* row = confirmBodyRow(panelLayout(), kRowGap);
  // Both pairs share one row, and their values have equal stretch, so they split the spare width
  // between them.
  condition_ = TradeDialogRows::addPair(row, panel(), Texts::tr(QStringLiteral("触发条件")) + kCaptionSeparator,
                                        dialogInfo_.conditionText, value, kFontSize);
  triggerPrice_ = TradeDialogRows::addPair(row, panel(), Texts::tr(QStringLiteral("触发价格")) + kCaptionSeparator,
                                           dialogInfo_.triggerPriceText, value, kFontSize);
}

void TradeConfirm::addButtons() {
  panelLayout()->addSpacing(kButtonsTop);
  const TradeDialogRows::Buttons buttons =
      TradeDialogRows::addCancelAndConfirm(panelLayout(), panel(), this, kButtonSpacing, kBottom);
  cancel_ = buttons.cancel;
  confirm_ = buttons.confirm;
}

#include "pages/stock/stock_heads.h"

#include "common/theme_colors.h"
#include "pages/stock/stock_state.h"
#include "pages/stock/stock_texts.h"
#include "pages/stock/stock_view_kit.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_click_image_and_title_btn.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/style/eliding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using StockViewKit::label;

namespace {
constexpr int kOrderButtonWidth = 80;
constexpr int kOrderButtonWidthOther = 84;  // outside zh_CN: "Order" is 40 wide, 38 left beside the icon
constexpr int kOrderButtonHeight = 30;
constexpr int kHeadGap = 8;
// The name and the session text share the room the fixed parts leave: each
// as wide as its whole text where the room allows, else cut with "…" (whole
// on hover), never narrower than this.
constexpr int kSharedLeast = 48;
constexpr int kSharedStretch = 100;  // against the gap's 1: they take the room first

int orderWidth() { return Texts::isChineseLocale() ? kOrderButtonWidth : kOrderButtonWidthOther; }
}  // namespace

StockChartHead::StockChartHead(Actions actions, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StockChartHead"));
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kHeadGap, 0, kHeadGap, 0);
  row->setSpacing(kHeadGap);
  left_ = iconButton(actions.leftPanel);
  row->addWidget(left_);
  code_ = label(this, 14);
  name_ = label(this, 16, true);
  last_ = label(this, 16, true);
  rise_ = label(this, 14, true);
  percent_ = label(this, 14, true);
  session_ = label(this, 12);
  session_->setObjectName(QStringLiteral("currentSession"));
  for (QLabel* l : {name_, session_}) {
    // Their hints are the texts they show cut: the layout gives them room by
    // their stretch up to their whole text (refresh), not by what they show.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    l->setMinimumWidth(kSharedLeast);
  }
  row->addWidget(code_);
  row->addWidget(name_, kSharedStretch);
  for (QLabel* l : {last_, rise_, percent_}) row->addWidget(l);
  row->addStretch(1);
  row->addWidget(session_, kSharedStretch);

  QDClickImageAndTitleOptions order;
  order.image = QStringLiteral("assets/pc/images/btn_icon_order.png");
  order.minSize = QSize(orderWidth(), kOrderButtonHeight);
  order.title = Texts::tr(QStringLiteral("下单"));
  order.fontSize = 14;
  order.titleColor = ThemeColors::current().textPrimary;
  order.onTap = std::move(actions.order);
  order_ = new QDClickImageAndTitleBtn(order, this);
  order_->setFixedSize(orderWidth(), kOrderButtonHeight);
  row->addWidget(order_);
  optional_ = iconButton(actions.optional);
  full_ = iconButton(actions.fullScreen);
  right_ = iconButton(actions.rightPanel);
  for (QWidget* w : {static_cast<QWidget*>(optional_), static_cast<QWidget*>(full_), static_cast<QWidget*>(right_)})
    row->addWidget(w);
}

QDIconButton* StockChartHead::iconButton(const std::function<void()>& tap) {
  auto* button = new QDIconButton(BtnInfo(), this);
  button->setFixedSize(kIconWidth, kIconWidth);
  connect(button, &QAbstractButton::clicked, this, [tap] {
    if (tap) tap();
  });
  return button;
}

void StockChartHead::showShared(QLabel* label, SharedShown& shown, const QString& text, const QColor& color) {
  StockViewKit::tint(label, color);
  // The head refreshes on every quote frame: measured and cut again only for
  // another text or font (Eliding cuts it again itself on a resize).
  if (shown.set && shown.text == text && shown.font == label->font()) return;
  shown = {text, label->font(), true};
  // A pixel over the whole text's advance: its fractional width is never cut.
  label->setMaximumWidth(std::max(kSharedLeast, label->fontMetrics().horizontalAdvance(text) + 1));
  Eliding::setText(label, text);
}

void StockChartHead::setInfo(QDIconButton* button, const BtnInfo& info) {
  BtnInfo shown = info;
  shown.title = Texts::tr(info.title);
  const BtnInfo& now = button->btnInfo();
  if (now.title == shown.title && now.isSelected == shown.isSelected && now.image == shown.image) return;
  button->setBtnInfo(shown);
  button->setToolTip(shown.title);
}

void StockChartHead::refresh(const StockState& state, int decimals) {
  const ThemeColors& colors = ThemeColors::current();
  const StockInfo* stock = state.stockInfo ? &*state.stockInfo : nullptr;
  const StockTexts::Head head = StockTexts::chartHead(stock, decimals);
  const QColor sign = StockViewKit::toneColor(head.tone, colors);
  StockViewKit::show(code_, head.code, colors.textPrimary);
  showShared(name_, nameShown_, head.name, colors.textPrimary);
  StockViewKit::show(last_, head.lastPrice, sign);
  StockViewKit::show(rise_, head.riseNum, sign);
  StockViewKit::show(percent_, head.risePercent, sign);
  showShared(session_, sessionShown_, StockTexts::sessionText(state.currentSession()), colors.textSecondary);
  // Its width suits its title's language: set with the title, so a live
  // switch gives the width a fresh build in that language has.
  order_->setLook(QStringLiteral("assets/pc/images/btn_icon_order.png"), Texts::tr(QStringLiteral("下单")),
                  colors.textPrimary);
  order_->setFixedWidth(orderWidth());
  setInfo(left_, state.showOptionalListBtn);
  setInfo(optional_, state.isOptionalBtn);
  setInfo(full_, state.fullScreenBtn);
  setInfo(right_, state.showStockDetailBtn);
}

StockQuoteHead::StockQuoteHead(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StockQuoteHead"));
  setFixedHeight(kHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 12, 8);
  column->setSpacing(4);
  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  name_ = label(this, 16, true);
  code_ = label(this, 13);
  money_ = label(this, 13, false, Qt::AlignRight | Qt::AlignVCenter);
  top->addWidget(name_);
  top->addWidget(code_);
  top->addStretch(1);
  top->addWidget(money_);
  auto* bottom = new QHBoxLayout();
  bottom->setSpacing(12);
  last_ = label(this, 24, true);
  rise_ = label(this, 14);
  percent_ = label(this, 14);
  bottom->addWidget(last_);
  bottom->addWidget(rise_, 0, Qt::AlignBottom);
  bottom->addWidget(percent_, 0, Qt::AlignBottom);
  bottom->addStretch(1);
  column->addLayout(top);
  column->addLayout(bottom);
}

void StockQuoteHead::refresh(const StockInfo* stock, int decimals) {
  const ThemeColors& colors = ThemeColors::current();
  const StockTexts::Head head = StockTexts::quoteHead(stock, decimals);
  const QColor sign = StockViewKit::toneColor(head.tone, colors);
  StockViewKit::show(name_, head.name, colors.textPrimary);
  StockViewKit::show(code_, head.code, colors.textSecondary);
  StockViewKit::show(money_, StockTexts::moneyType(stock), colors.textSecondary);
  StockViewKit::show(last_, head.lastPrice, sign);
  StockViewKit::show(rise_, head.riseNum, sign);
  StockViewKit::show(percent_, head.risePercent, sign);
}

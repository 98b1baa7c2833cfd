/*
 * Builds the bar above a trade list: radio tabs, a refresh button and outlined action buttons at
 * the far end. Taps are passed to the owner's callbacks, and the owner reports the chosen tab back
 * through setChosen. The bar keeps the text keys rather than the translated texts, so retitle can
 * translate them anew, while restyle reapplies the theme's colours. Tabs and their keys share an
 * index, and that index is also the value a tab reports.
 */
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "utils/translation/texts.h"
#include "widgets/controls/btn_info.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/style/button_styles.h"
#include "widgets/style/palette_colors.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

namespace LM = TradeListMetrics;

// Translated at the time of the call, so retitle builds it again instead of reusing the first one.
BtnInfo ListTopBar::refreshInfo() {
  BtnInfo info;
  info.title = Texts::tr(QStringLiteral("刷新"));
  info.image = LM::kRefresh;
  info.hoverImage = LM::kRefreshHover;
  return info;
}

// Moves the button behind the stretch and the actions added so far. Call it after the last
// addAction, or later actions will stand to its right.
void ListTopBar::moveRefreshToEnd() {
  row_->removeWidget(refresh_);
  row_->addWidget(refresh_);
}

ListTopBar::ListTopBar(QStringList tabKeys, int chosen, std::function<void(int)> onTab, std::function<void()> onRefresh,
                       QWidget* parent)
    : QWidget(parent), tabKeys_(std::move(tabKeys)) {
  setFixedHeight(LM::kBarHeight);
  setAutoFillBackground(true);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(LM::kBarLeading, 0, LM::kBarLeading, 0);
  row_->setSpacing(LM::kBarGap);
  for (int i = 0; i < tabKeys_.size(); ++i) {
    auto* tab = new RadioListTileSuper(
        i, chosen, Texts::tr(tabKeys_[i]), ThemeColors::current().textPrimary,
        [onTab](const QVariant& value) {
          if (onTab) onTab(value.toInt());
        },
        RadioListTileSuper::ControlAffinity::Leading, this);
    row_->addWidget(tab);
    tabs_.append(tab);
  }
  refresh_ = new QDIconButton(refreshInfo(), this);
  refresh_->setFixedSize(LM::kRefreshWidth, LM::kRefreshWidth);
  connect(refresh_, &QAbstractButton::clicked, this, [onRefresh] {
    if (onRefresh) onRefresh();
  });
  row_->addWidget(refresh_);
  // Whatever is added after this stretch, as the actions are, is pushed to the right edge.
  row_->addStretch(1);
  // Needs the tabs already made; with none it does nothing.
  fitTabs();
  restyle();
}

QPushButton* ListTopBar::addAction(const QString& key, std::function<void()> onTap) {
  auto* button = new QPushButton(Texts::tr(key), this);
  button->setFixedHeight(LM::kButtonHeight);
  button->setCursor(Qt::PointingHandCursor);
  connect(button, &QPushButton::clicked, this, [onTap] {
    if (onTap) onTap();
  });
  row_->addWidget(button);
  // The key is kept beside the button because its shown text cannot be translated again.
  actions_.append({button, key});
  // The constructor's restyle ran before this button existed, so it has no look until this call.
  restyle();
  return button;
}

void ListTopBar::fitTabs() {
  // Each radio as wide as its title in the language in force.
  QFont font = this->font();
  // Measured at the size the radios use, not the bar's own, or the widths would not suit the
  // titles.
  font.setPixelSize(RadioListTileSuper::kFontSize);
  const QFontMetrics metrics(font);
  for (int i = 0; i < tabs_.size(); ++i)
    tabs_[i]->setFixedWidth(RadioListTileSuper::kRadioSize + LM::kRadioTextGap +
                            metrics.horizontalAdvance(Texts::tr(tabKeys_[i])) + LM::kRadioTrailing);
}

void ListTopBar::setChosen(int tab) {
  // Each radio gets the same group value, so choosing one also releases the one chosen before.
  for (RadioListTileSuper* t : tabs_) t->setGroupValue(tab);
}

void ListTopBar::retitle() {
  for (int i = 0; i < tabs_.size(); ++i) tabs_[i]->setTitle(Texts::tr(tabKeys_[i]));
  // Must follow a language change, since the fixed widths were measured for the earlier titles.
  fitTabs();
  refresh_->setBtnInfo(refreshInfo());
  for (const auto& [button, key] : actions_) button->setText(Texts::tr(key));
}

void ListTopBar::restyle() {
  const ThemeColors& colors = ThemeColors::current();
  PaletteColors::set(this, QPalette::Window, colors.background);
  for (RadioListTileSuper* t : tabs_) t->setTitleColor(colors.textPrimary);
  ButtonStyles::Outlined look;
  look.color = colors.accent;
  look.fontPixels = LM::kButtonFontSize;
  look.padding = QStringLiteral("0 %1px").arg(LM::kButtonPadding);
  // The style sheet has the accent colour written into it, so a theme switch needs a new one for
  // each button.
  for (const auto& entry : actions_) entry.first->setStyleSheet(ButtonStyles::outlined(look));
}

/*
 * Lays out one radio per title, whose position in the list is both its radio value and the index
 * it reports. A tap goes straight to the callback and leaves params_.selectedIndex alone, so the
 * owner confirms a choice through setSelectedIndex.
 */
#include "pages/trade/pc/trade_stock/trade_widget/trade_quick_num_page.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/trade_widget/focus_node_binding.h"
#include "utils/translation/texts.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/overlay/safe_call.h"

#include <QHBoxLayout>

TradeQuickNumPage::TradeQuickNumPage(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const QColor title = ThemeColors::current().textPrimary;
  for (int i = 0; i < params_.titles.size(); ++i) {
    auto* radio = new RadioListTileSuper(
        i, params_.selectedIndex, Texts::tr(params_.titles[i]), title,
        [this](const QVariant& value) { safeCall(params_.onChanged, "fraction choice", value.toInt()); },
        RadioListTileSuper::ControlAffinity::Leading, this);
    radio->setFocusPolicy(Qt::ClickFocus);
    // A fraction pressed again takes its share of the figure as it is now.
    radio->setReportsChosenTap(true);
    // value() yields a null node past the end of a shorter list, where indexing would be out of
    // range.
    FocusNodeBinding::bind(radio, params_.focusNodes.value(i));
    row->addWidget(radio, 1);
    radios_.append(radio);
  }
}

void TradeQuickNumPage::setSelectedIndex(int index) {
  params_.selectedIndex = index;
  for (RadioListTileSuper* radio : radios_) radio->setGroupValue(index);
}

void TradeQuickNumPage::refresh() {
  const QColor title = ThemeColors::current().textPrimary;
  for (int i = 0; i < radios_.size(); ++i) {
    // The same index serves both lists because the constructor appended one radio for each title,
    // in order.
    radios_[i]->setTitle(Texts::tr(params_.titles[i]));
    radios_[i]->setTitleColor(title);
  }
}

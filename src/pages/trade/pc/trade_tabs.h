#pragma once

#include "widgets/controls/qd_tab_bar.h"

// The tab rows of the trade page (top, list, option list, chart periods and
// the buy/sell segment), in the theme's colours.
namespace TradeTabs {

QDTabBarOptions options(const QStringList& titleKeys, int selected, int itemWidth, int height,
                        std::function<void(int)> onTap, int radius = 0);
// The row's colours after a theme change.
void restyle(QDTabBar* bar);

}  // namespace TradeTabs

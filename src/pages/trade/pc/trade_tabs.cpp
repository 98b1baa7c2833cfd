/*
 * Fills tab bar options from the caller's titles, sizes and tap handler plus the colours of the
 * current theme, which are read anew at each call.
 */
#include "pages/trade/pc/trade_tabs.h"

#include "common/theme_colors.h"

namespace TradeTabs {

QDTabBarOptions options(const QStringList& titleKeys, int selected, int itemWidth, int height,
                        std::function<void(int)> onTap, int radius) {
  const ThemeColors& colors = ThemeColors::current();
  QDTabBarOptions o;
  o.titles = titleKeys;
  o.selectedIndex = selected;
  o.itemWidth = itemWidth;
  o.height = height;
  o.radius = radius;
  o.onTap = std::move(onTap);
  o.textColor = colors.textSecondary;
  o.selectedTextColor = colors.textPrimary;
  o.backgroundColor = colors.background;
  o.selectedBackgroundColor = colors.tabSelected;
  o.dividerColor = colors.divider;
  return o;
}

void restyle(QDTabBar* bar) {
  if (!bar) return;
  // Blank titles, sizes and handler are fillers here; the call is made for the theme colours.
  bar->setColors(options({}, 0, 0, 0, {}));
}

}  // namespace TradeTabs

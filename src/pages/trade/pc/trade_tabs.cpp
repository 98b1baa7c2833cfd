#include "pages/trade/pc/trade_tabs.h"

#include "common/theme_colors.h"

#include <QLayout>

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

QDTabBar* replace(QDTabBar* old, QDTabBarOptions options, QWidget* parent) {
  auto* bar = new QDTabBar(std::move(options), parent);
  if (old) {
    if (QLayout* layout = parent->layout()) {
      if (QLayoutItem* item = layout->replaceWidget(old, bar)) delete item;
    }
    old->hide();
    old->deleteLater();
  }
  return bar;
}

void restyle(QDTabBar* bar) {
  if (!bar) return;
  bar->setColors(options({}, 0, 0, 0, {}));
}

}  // namespace TradeTabs

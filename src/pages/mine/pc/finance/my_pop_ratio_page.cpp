/*
 * Sets up a choice list whose tap handler fires the item's Content and ID on the event bus; unlike
 * MyPopPeriodPage, it passes no text converter.
 */
#include "pages/mine/pc/finance/my_pop_ratio_page.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/finance_events.h"

MyPopRatioPage::MyPopRatioPage(const QList<ConfigurationItem>& items, QWidget* parent)
    : FinanceChoiceList(
          items, Look{FinanceMetrics::kNotePx, FinanceColors::current().text, 0},
          [](const ConfigurationItem& item) { EventBus::instance().fire(EventPopRatioResult(item.Content, item.ID)); },
          parent) {
  setObjectName(QStringLiteral("MyPopRatioPage"));
}

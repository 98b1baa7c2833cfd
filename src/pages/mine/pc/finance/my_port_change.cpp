/*
 * Sets up a choice list in the dialog text size, with kChangeListTextTop in its look; the tap
 * handler fires Content alone, so listeners get no ID with this event.
 */
#include "pages/mine/pc/finance/my_port_change.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/finance_events.h"

MyPortChange::MyPortChange(const QList<ConfigurationItem>& items, QWidget* parent)
    : FinanceChoiceList(
          items,
          Look{FinanceMetrics::kDialogPx, FinanceColors::current().strongText, FinanceMetrics::kChangeListTextTop},
          [](const ConfigurationItem& item) { EventBus::instance().fire(EventFinancePortResult(item.Content)); },
          parent) {
  setObjectName(QStringLiteral("MyPortChange"));
}

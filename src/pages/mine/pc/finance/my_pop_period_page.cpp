/*
 * Hands the choice list its items, its text look and a tap handler that fires the chosen period on
 * the event bus; termText() is passed for display, while the event takes Content and ID from the
 * item itself.
 */
#include "pages/mine/pc/finance/my_pop_period_page.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/finance_events.h"

MyPopPeriodPage::MyPopPeriodPage(const QList<ConfigurationItem>& items, QWidget* parent)
    : FinanceChoiceList(
          items, Look{FinanceMetrics::kNotePx, FinanceColors::current().text, 0},
          [](const ConfigurationItem& item) { EventBus::instance().fire(EventPopPeriodResult(item.Content, item.ID)); },
          parent, &FinanceRecordTableModel::termText) {
  setObjectName(QStringLiteral("MyPopPeriodPage"));
}

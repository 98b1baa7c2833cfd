/*
 * Hands the protocol names to the pop-up list and announces the tapped one on the event bus; the
 * callback holds its own copy of the names, so `row` indexes the order shown.
 */
#include "pages/mine/pc/deposit/trade_online_startgolden/dropdown/my_trade_start_golden_card.h"

#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"

namespace trade_online_startgolden {

MyTradeStartGoldenCard::MyTradeStartGoldenCard(const QStringList& protocols, QWidget* parent)
    : MoneyPopList(
          protocols, 14, [protocols](int row) { EventBus::instance().fire(EventChargeProtoval(protocols.at(row))); },
          parent) {
  setObjectName(QStringLiteral("MyTradeStartGoldenProtocols"));
}

}  // namespace trade_online_startgolden

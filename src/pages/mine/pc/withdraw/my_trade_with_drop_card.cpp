/*
 * Turns the bank cards into drop-down rows and announces the tapped one on the event bus, where
 * TradeWithDropLogic listens.
 */
#include "pages/mine/pc/withdraw/my_trade_with_drop_card.h"

#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "utils/translation/texts.h"

#include <memory>

namespace {

QStringList cardTexts(const QList<BankListModel>& cards) {
  QStringList rows;
  for (const BankListModel& card : cards) rows << MyTradeWithDropCard::cardText(card);
  return rows;
}

}  // namespace

MyTradeWithDropCard::MyTradeWithDropCard(const QList<BankListModel>& cards, QWidget* parent)
    : MoneyPopList(
          cardTexts(cards), 14,
          [cards](int row) {
            // Rows and captured cards share one order, so the row number finds the card. The event
            // gets its own copy, which can outlive the pop-up.
            EventBus::instance().fire(EventWithDropResult(std::make_shared<const BankListModel>(cards.at(row))));
          },
          parent) {
  setObjectName(QStringLiteral("MyTradeWithDropCard"));
}

QString MyTradeWithDropCard::cardText(const BankListModel& card) {
  return card.bankName + QStringLiteral("  ") + Texts::tr(QStringLiteral("尾号")) + card.cardTail;
}

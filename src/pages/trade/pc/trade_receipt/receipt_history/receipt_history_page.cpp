/*
 * Configures the shared ended-contracts page for receipts by handing it a column title, a way to
 * get the controller and a way to open the detail.
 */
#include "pages/trade/pc/trade_receipt/receipt_history/receipt_history_page.h"

#include "pages/trade/pc/trade_options/option_history/option_history_logic.h"
#include "pages/trade/pc/trade_receipt/receipt_detail/receipt_pop_detail_page.h"
#include "router/controller_registry.h"

ReceiptHistoryPage::ReceiptHistoryPage(QWidget* parent)
    : EndedContractsPage(Kind{QStringLiteral("保证金"),
                              [] {
                                // An already registered controller is reused, keeping its state; a
                                // new one is registered only when the lookup finds none.
                                auto* logic = ControllerRegistry::find<ReceiptHistoryLogic>();
                                return logic ? logic : ControllerRegistry::put(new ReceiptHistoryLogic());
                              },
                              [](QWidget* window, const OptionsPositionInfo& record, qint64 status) {
                                ReceiptPopDetailPage::open(window, record, status);
                              }},
                         parent) {}

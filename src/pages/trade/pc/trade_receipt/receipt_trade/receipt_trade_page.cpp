/*
 * Configures the shared contract list page for receipts: the title of its varying column, the
 * controller lookup and the detail dialog to open for a record.
 */
#include "pages/trade/pc/trade_receipt/receipt_trade/receipt_trade_page.h"

#include "pages/trade/pc/trade_options/option_trade/option_trade_logic.h"
#include "pages/trade/pc/trade_receipt/receipt_detail/receipt_pop_detail_page.h"
#include "router/controller_registry.h"

ReceiptTradePage::ReceiptTradePage(QWidget* parent)
    : ContractListPage(Kind{QStringLiteral("保证金"), false,
                            [] {
                              // Looking up first lets a page built again share the registered
                              // controller instead of putting a second one beside it.
                              auto* logic = ControllerRegistry::find<ReceiptTradeLogic>();
                              return logic ? logic : ControllerRegistry::put(new ReceiptTradeLogic());
                            },
                            [](QWidget* window, const OptionsPositionInfo& record, qint64 status) {
                              ReceiptPopDetailPage::open(window, record, status);
                            }},
                       parent) {}

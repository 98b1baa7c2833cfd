/*
 * Connects each record place with the words that name it and the list that shows it. Places held
 * by the capital flow are recognised first through their record type, and the others are told
 * apart by a switch. Both the notice text and the reread follow this order, so a new place needs
 * an entry in each.
 */
#include "pages/common/unknown_outcome.h"

#include "pages/mine/pc/capital_flow/capital_flow_logic.h"
#include "pages/mine/pc/capital_flow/flow_record_type.h"
#include "pages/mine/pc/finance/finance_record_logic.h"
#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"
#include "router/controller_registry.h"
#include "utils/translation/texts.h"

namespace {

// The text keys of a place: the tab or page it is on (none for a tab of the
// mine page, named on its own) and the list itself.
struct PlaceName {
  QString section;
  QString list;
};

PlaceName nameOf(RecordPlace place) {
  if (const std::optional<FlowKind> kind = UnknownOutcome::flowKindOf(place))
    return {QStringLiteral("资金流水"), FlowRecordTypes::textKey(*kind)};
  switch (place) {
    case RecordPlace::kEnquiries: return {QStringLiteral("期权交易"), QStringLiteral("询价")};
    case RecordPlace::kOptionOrders: return {QStringLiteral("期权交易"), QStringLiteral("订单")};
    // The capital flow's places have returned above, so the financing records are what remains for
    // this default.
    default: return {QString(), QStringLiteral("融资申请记录")};
  }
}

// Asks the registered list of type `List`, if any, to read again.
template <class List, class Read>
bool readIf(Read read) {
  // A list that is closing counts as absent, so no read is started on a controller about to go.
  List* list = ControllerRegistry::find<List>();
  if (!list || list->isClosed()) return false;
  read(list);
  return true;
}

}  // namespace

QString UnknownOutcome::text(RecordPlace place) {
  const PlaceName name = nameOf(place);
  // Section and list are translated separately and then put into the sentence, section first. An
  // empty section selects the shorter sentence, as for the financing records.
  if (name.section.isEmpty()) return Texts::tr(QStringLiteral("提交结果未知，请查看%s"), {Texts::tr(name.list)});
  return Texts::tr(QStringLiteral("提交结果未知，请查看%s中的%s"), {Texts::tr(name.section), Texts::tr(name.list)});
}

std::optional<FlowKind> UnknownOutcome::flowKindOf(RecordPlace place) {
  // There is no default case, so a compiler that checks enum switches can point out a place added
  // later.
  switch (place) {
    case RecordPlace::kDeposits: return FlowKind::kDeposit;
    case RecordPlace::kWithdrawals: return FlowKind::kWithdrawal;
    case RecordPlace::kTransfers: return FlowKind::kInstitutionTransfer;
    case RecordPlace::kExchanges: return FlowKind::kExchange;
    case RecordPlace::kEnquiries:
    case RecordPlace::kOptionOrders:
    case RecordPlace::kFinancing: break;
  }
  return std::nullopt;
}

// Searches through flowKindOf instead of keeping a second table, so the two directions cannot
// disagree. A new capital flow place must also join this list, or its record type finds no place.
std::optional<RecordPlace> UnknownOutcome::placeOf(FlowKind kind) {
  for (RecordPlace place :
       {RecordPlace::kDeposits, RecordPlace::kWithdrawals, RecordPlace::kTransfers, RecordPlace::kExchanges})
    if (flowKindOf(place) == kind) return place;
  return std::nullopt;
}

// True means that a live list was asked to read, not that the read succeeded; the result of the
// read is reported separately.
bool UnknownOutcome::reread(RecordPlace place) {
  if (const std::optional<FlowKind> kind = flowKindOf(place))
    return readIf<CapitalFlowLogic>([kind](CapitalFlowLogic* flow) { flow->showRecordsQuietly(*kind); });
  switch (place) {
    case RecordPlace::kEnquiries: return readIf<OptionQueryLogic>([](OptionQueryLogic* l) { l->reloadQuietly(); });
    case RecordPlace::kOptionOrders:
      return readIf<OptionOrderListLogic>([](OptionOrderListLogic* l) { l->reloadQuietly(); });
    // As in nameOf, the default stands for the financing records.
    default: return readIf<FinanceRecordLogic>([](FinanceRecordLogic* l) { l->reloadQuietly(); });
  }
}

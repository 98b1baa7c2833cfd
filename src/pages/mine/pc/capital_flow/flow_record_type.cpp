/*
 * Holds one table that ties each record type to its text key, query, type code and layout. Lookups
 * go by the type itself, while the table's order is the order of the list the customer sees, so
 * moving an entry moves its row.
 */
#include "pages/mine/pc/capital_flow/flow_record_type.h"

#include <iterator>

namespace {

// In the order of the record-type list.
constexpr FlowRecordType kTypes[] = {
    {FlowKind::kDeposit, "入金记录", FlowQuery::kCashFlow, 3, FlowLayout::kDeposit},
    {FlowKind::kWithdrawal, "提现记录", FlowQuery::kCashFlow, 4, FlowLayout::kGeneral},
    {FlowKind::kFee, "手续费记录", FlowQuery::kFee, std::nullopt, FlowLayout::kGeneral},
    {FlowKind::kProfitLoss, "盈亏记录", FlowQuery::kProfitLoss, std::nullopt, FlowLayout::kGeneral},
    {FlowKind::kFundTransfer, "资金划转记录", FlowQuery::kTransfer, std::nullopt, FlowLayout::kGeneral},
    {FlowKind::kDividend, "红利税费记录", FlowQuery::kDividend, std::nullopt, FlowLayout::kGeneral},
    {FlowKind::kInterest, "结息记录", FlowQuery::kCashFlow, 9, FlowLayout::kGeneral},
    {FlowKind::kOptionPremium, "期权费记录", FlowQuery::kCashFlow, 26, FlowLayout::kGeneral},
    {FlowKind::kOptionIncome, "期权收益记录", FlowQuery::kCashFlow, 25, FlowLayout::kGeneral},
    {FlowKind::kInstitutionTransfer, "机构内转记录", FlowQuery::kTransfer, 27, FlowLayout::kGeneral},
    {FlowKind::kExchange, "换汇记录", FlowQuery::kTransfer, 28, FlowLayout::kExchange},
};

}  // namespace

const FlowRecordType& FlowRecordTypes::of(FlowKind kind) {
  for (const FlowRecordType& type : kTypes)
    if (type.kind == kind) return type;
  // A type without an entry is treated as a deposit, so a new one needs its line in the table.
  return kTypes[0];
}

QString FlowRecordTypes::textKey(FlowKind kind) { return QString::fromUtf8(of(kind).textKey); }

QList<FlowKind> FlowRecordTypes::list(bool withInstitution) {
  QList<FlowKind> kinds;
  kinds.reserve(int(std::size(kTypes)));
  // Leaving a type out shifts those after it: the exchange type has index 10 with the institution
  // type and 9 without it.
  for (const FlowRecordType& type : kTypes)
    if (type.kind != FlowKind::kInstitutionTransfer || withInstitution) kinds << type.kind;
  return kinds;
}

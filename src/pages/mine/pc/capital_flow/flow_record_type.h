#pragma once

#include <QList>
#include <QString>

#include <optional>

// The record types of the capital flow, by identity. Each entry carries its
// text key, the query that lists it and its "type" code, so that what is
// sent and how the rows are laid out follow the type itself, never its
// translated text or its position in a list.
enum class FlowKind {
  kDeposit,
  kWithdrawal,
  kFee,
  kProfitLoss,
  kFundTransfer,
  kDividend,
  kInterest,
  kOptionPremium,
  kOptionIncome,
  kInstitutionTransfer,
  kExchange,
};

// Which list operation answers a record type.
enum class FlowQuery { kCashFlow, kFee, kProfitLoss, kTransfer, kDividend };

// How the rows of a record type are laid out.
enum class FlowLayout { kDeposit, kExchange, kGeneral };

struct FlowRecordType {
  FlowKind kind;
  const char* textKey;
  FlowQuery query;
  std::optional<qint64> typeCode;  // nothing: the request has no "type"
  FlowLayout layout;
};

namespace FlowRecordTypes {

const FlowRecordType& of(FlowKind kind);
// The text key of a record type, looked up when shown.
QString textKey(FlowKind kind);
// The types of the record-type list in their order; the institution-transfer
// type stands before the exchange type only for institution users.
QList<FlowKind> list(bool withInstitution);
// Institution users are all but `organUserType` 0.
inline bool institutionListed(qint64 organUserType) { return organUserType != 0; }

}  // namespace FlowRecordTypes

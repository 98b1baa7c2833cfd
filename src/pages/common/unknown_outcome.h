#pragma once

#include <QString>

#include <optional>

enum class FlowKind;

// Where the customer looks for what the broker did with a request that must
// never be carried out twice (option enquiries, option orders and their
// changes, movements of money and of financing contracts) once its outcome
// is unknown. How such a request is sent and answered: OutcomeSend; what is
// kept until its list has read: OutcomeBook.
enum class RecordPlace {
  kEnquiries,     // the option trading tab's enquiry list
  kOptionOrders,  // the option trading tab's order list
  kDeposits,      // the capital flow's deposit records
  kWithdrawals,   // its withdrawal records
  kTransfers,     // its records of transfers inside the institution
  kExchanges,     // its exchange records
  kFinancing,     // the financing application records
};

namespace UnknownOutcome {

// "提交结果未知，请查看…", naming the place as the customer sees it, in the
// current language.
QString text(RecordPlace place);

// The capital-flow record type that lists a place, if the capital flow
// does, and the place a record type lists, if any.
std::optional<FlowKind> flowKindOf(RecordPlace place);
std::optional<RecordPlace> placeOf(FlowKind kind);

// Reads the place's list again where the client holds it, quietly (the
// capital flow switched to the place's record type); answers false when the
// list is not built yet (its first read, when it is shown, reads it).
bool reread(RecordPlace place);

}  // namespace UnknownOutcome

#pragma once

#include <QString>

// The one outcome rule of the requests sent over REST that must never be
// carried out twice: option enquiries, option orders and their changes, and
// the movements of money and of financing contracts. A request that may have
// reached the broker without a readable reply coming back (a time-out or a
// connection lost once it was written, a body that is no answer) may have
// been carried out: the customer is told the outcome is unknown and where
// the broker's records tell it, that list reloads where the client shows it,
// the form keeps what was typed, and nothing is sent again by itself. A
// request that never left (ApiForms::orUnanswered tells which) is refused
// with its failure's text as before.
//
//   FinanceApi::commitFinanceApply(this, params, ok, fail, bound([this] {
//     busy_ = false;
//     UnknownOutcome::tell(RecordPlace::kFinancing);
//   }));

// Where the customer looks for what the broker did with such a request.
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
// Reloads the place's list where the client shows it, without a toast of its
// own, so that text(place) stays the one the customer reads.
void reload(RecordPlace place);
// Shows text(place) as a toast, then reload(place).
void tell(RecordPlace place);

}  // namespace UnknownOutcome

#pragma once

#include "pages/mine/pc/capital_flow/flow_record_type.h"
#include "services/bean/finance/fund_details_info.h"

#include <QDate>
#include <QList>

// What the capital-flow tab shows: the range and record type of the next
// query, and the rows of the last successful one under their own type.
struct CapitalFlowState {
  QDate startDate;
  QDate endDate;
  FlowKind chosenType = FlowKind::kDeposit;  // in the type box; the next query's
  FlowKind listedType = FlowKind::kDeposit;  // the rows' type: changes only with a successful reply
  int chosenIndex = 0;
  // The record-type list as resolved when it was last opened; a choice is an
  // index into it.
  QList<FlowKind> typeList;
  bool dropDown = false;  // the record-type list is open
  QList<FundDetailsInfo> modelList;
};

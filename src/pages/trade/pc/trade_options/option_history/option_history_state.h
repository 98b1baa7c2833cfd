#pragma once

#include "pages/main/text_controller.h"
#include "services/bean/option/options_position_info.h"

#include <QDate>
#include <QList>

// The terminated list's filters and rows: the trade-date range (calendar
// dates; invalid reads as no range), the contract-number field, the
// name/code field and the rows of the last successful query.
struct OptionHistoryState {
  QDate startDate;
  QDate endDate;
  TextController nameTextController;
  TextController bdController;
  QList<OptionsPositionInfo> historyList;
};

// The receipts' terminated list keeps the same.
using ReceiptHistoryState = OptionHistoryState;

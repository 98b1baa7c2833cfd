#pragma once

#include "services/bean/finance/finance_record_model.h"
#include "widgets/controls/btn_info.h"

#include <QList>
#include <QString>

#include <optional>

// What the financing records tab shows: the contracts of the last load, the
// selection and the last trading date of the selected contract.
struct FinanceRecordState {
  QList<FinanceRecordModel> modelList;
  // statusVal of the selected record; empty while nothing is selected.
  QString selectedStatus;
  // As the server returned it, for the selected record only; empty until
  // that record's date arrived.
  QString lastTradeDate;
  std::optional<FinanceRecordModel> selectedRecord;
  BtnInfo refreshBtn;
};

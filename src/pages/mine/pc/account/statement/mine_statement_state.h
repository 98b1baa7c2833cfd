#pragma once

#include "services/bean/funds/statement_info.h"

#include <QDate>
#include <QList>

// The statements dialog: the range of the list and the statements of the
// last successful query.
struct MineStatementState {
  QDate startDate;
  QDate endDate;
  QList<StatementInfo> modelList;
};

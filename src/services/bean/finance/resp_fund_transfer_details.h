#pragma once

#include "services/bean/finance/fund_details_info.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// Reply of the capital-flow queries. "code" as text (a number as its
// decimal text), "msg" empty when absent, "data" the rows: an absent list,
// or one of another type, counts as empty, and elements that are no objects
// are left out.
struct RespFundTransferDetails {
  QString code;
  QString msg;
  QList<FundDetailsInfo> data;

  static RespFundTransferDetails fromJson(const QJsonObject& json);
};

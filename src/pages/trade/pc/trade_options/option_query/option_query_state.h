#pragma once

#include "pages/main/text_controller.h"
#include "services/bean/option/inquiry_info.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// One row of the inquiry list. Replies write into the row they were asked
// for, so a row is shared with its requests: once a query replaced the list,
// a late reply for an old row changes nothing shown.
using InquiryRow = std::shared_ptr<InquiryInfo>;

struct OptionQueryState {
  const QStringList statusList{"全部", "待回复", "已回复", "已下单", "已过期"};
  int statusIndex = 0;
  const QStringList timeList{"当日", "近三天", "近一周", "近一月"};
  int timeIndex = 0;
  QString startDate;
  QString endDate;
  QList<InquiryRow> inquiryList;
  TextController codeOrNameController;
};

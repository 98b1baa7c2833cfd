#pragma once

#include "pages/main/text_controller.h"
#include "services/bean/option/inquiry_info.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the open order dialog shows and keeps. Notionals are whole currency
// units; the fee is kept in cents so that it never drifts.
struct BuildStoreState {
  enum Way { kLimit = 0, kAverage = 1, kMarket = 2 };

  QString windowStart;  // "yyyy-MM-dd HH:mm"
  QString windowEnd;
  qint64 underlyingType = 3;
  TextController principalController;
  TextController priceController;
  const QStringList orderWays{"限价", "均价", "市价"};
  int orderWayIndex = kLimit;
  QString availableText;
  QString feeText;
  QString canApplyText = QStringLiteral("--");
  qint64 feeCents = 0;
  double feeAmount = 0;  // feeCents / 100
  double availableAmount = 0;
  bool principalEditable = false;
  QString orderCurrency = QStringLiteral("HKD");
  std::optional<InquiryInfo> inquiryInfo;
};

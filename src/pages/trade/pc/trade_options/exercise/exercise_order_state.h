#pragma once

#include "pages/main/text_controller.h"
#include "services/bean/option/options_position_info.h"

#include <QString>
#include <QStringList>

// What the exercise order dialog shows and keeps. `incomeText` is the
// estimate as shown; it changes only when the notional or the price does.
struct ExerciseOrderState {
  enum Way { kLimit = 0, kAverage = 1, kMarket = 2 };

  QString windowStart;  // "yyyy-MM-dd HH:mm"
  QString windowEnd;
  qint64 underlyingType = 3;
  TextController principalController;
  TextController priceController;
  const QStringList orderWays{"限价", "均价", "市价"};
  int orderWayIndex = kLimit;
  QString incomeText = QStringLiteral("--");
  QString orderCurrency;
  OptionsPositionInfo contract;
};

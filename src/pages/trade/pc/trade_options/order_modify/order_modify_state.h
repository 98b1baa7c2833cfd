#pragma once

#include "pages/main/text_controller.h"
#include "services/bean/option/options_position_info.h"
#include "services/bean/option/underlying_detail.h"

#include <QString>
#include <QStringList>

#include <optional>

// What both modification dialogs show and keep: the time window, the
// notional and price fields, the way of pricing and the order being changed.
struct OrderModifyState {
  enum Way { kLimit = 0, kAverage = 1, kMarket = 2 };

  QString windowStart;  // "yyyy-MM-dd HH:mm"
  QString windowEnd;
  qint64 underlyingType = 3;
  TextController principalController;
  TextController priceController;
  const QStringList orderWays{"限价", "均价", "市价"};
  int orderWayIndex = kLimit;
  std::optional<UnderlyingDetail> editedOrder;
};

// The open order's change: the fee in step with the notional (kept in cents)
// and the available principal it is compared with.
struct BuildModifyState : OrderModifyState {
  QString availableText;
  QString feeText;
  qint64 feeCents = 0;
  double feeAmount = 0;  // feeCents / 100
  double availableAmount = 0;
  bool principalEditable = false;
};

// The exercise order's change: the estimated income from the contract.
struct ExerciseModifyState : OrderModifyState {
  QString incomeText = QStringLiteral("--");
  std::optional<OptionsPositionInfo> optionModel;
};

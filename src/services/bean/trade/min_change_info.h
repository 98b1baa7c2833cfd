#pragma once

#include "services/bean/trade/tick_ladder.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A security's trading rules, as the server sets them: hand size, quantity and
// amount limits, the price-step ladder, margin rate, whether it may be traded
// now, the QFII flag and an extra sellable quantity. A plain value owned by
// the form that asked for it; a new query replaces it whole.
struct MinChangeInfo {
  static constexpr qint64 kStarBoard = 5;  // `stockType` of STAR-board shares

  qint64 configId = 0;
  QString currency = QStringLiteral("CNY");
  qint64 handsnum = 100;     // shares in one hand
  qint64 maxNum = 1000000;   // largest amount of one order (quantity × price)
  qint64 maxvalue = 100000;  // largest quantity of one order
  qint64 minValue = 100;     // smallest quantity of one order
  qint64 qifiState = 0;      // nonzero: trades through the QFII channel
  qint64 stockType = 1;
  QString minUnitStr;      // the price-step ladder "lower,upper,step;..."
  qint64 isTradeTime = 0;  // 0 closed; 2 open for QFII only; else open
  double marginRate = 0;   // a fraction of the amount; required
  qint64 kynum = 0;        // extra sellable quantity
  TickLadder ladder;       // `minUnitStr` read once

  // Missing or null keys take the defaults above, except "marginRate"; a key
  // of another JSON type fails the whole record.
  static std::optional<MinChangeInfo> fromJson(const QJsonObject& json);
  // The keys read, in order, except "handsNum" and "maxValue" for the hand
  // and the largest quantity (what the server's own writer does; a record
  // written and read again has the default hand and largest quantity).
  OrderedJsonMap toJson() const;

  bool isStar() const { return stockType == kStarBoard; }
  // Whether an order may be placed now.
  bool tradable() const { return isTradeTime != 0 && !(isTradeTime == 2 && qifiState == 0); }

  // The price step at `price`, from the ladder read with the record (or from
  // `minUnitStr` when it was changed since).
  std::optional<double> tick(double price) const;

  // The price step that the ladder text gives at `price`: the first entry of
  // three parts whose bounds hold the price (both bounds included); when none
  // holds it, or its step is 0, the step of the text's last entry; 0.01 when
  // that is 0 too. Nothing when a part the walk reads is no number.
  static std::optional<double> getMinChangeResult(const QString& ladder, double price);
};

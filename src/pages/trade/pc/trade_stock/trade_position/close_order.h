#pragma once

#include "services/bean/position/stock_position_info.h"
#include "services/bean/socket/stock_order_info.h"
#include "services/bean/trade/min_change_info.h"

#include <QString>

#include <optional>
#include <variant>

// The order that closes a position: a sell of a long position or a buy of a
// short one, order type 9, at 99 % of the last price, for the closable
// quantity in whole trading units. Pure functions; the caller supplies the
// rules, the user and the unit.
namespace CloseOrder {

inline constexpr int kOrderType = 9;
inline constexpr double kPriceFactor = 0.99;

// Why no order can be made for a position.
enum class Refusal {
  BadRules,    // no rules, no tick for the price, or a trading unit ≤ 0
  NoQuantity,  // nothing closable
  NoPrice,     // no price above 0
  NoUnit,      // the account's units are not loaded yet
};

// |availableCount|, rounded down to whole trading units unless below the
// minimum or a security kind that trades in any quantity.
qint64 quantity(const StockPositionInfo& position, const MinChangeInfo& rules);
// 99 % of the last price, on the tick for Hong Kong securities, then at 2
// decimals for Shanghai/Shenzhen and 3 elsewhere; nothing without a tick.
std::optional<double> price(const StockPositionInfo& position, const MinChangeInfo& rules);

// The whole order, or why there is none. `unitId` is the unit of the
// position's currency (nothing before the units are loaded).
std::variant<StockOrderInfo, Refusal> make(const StockPositionInfo& position, const MinChangeInfo& rules, qint64 userId,
                                           std::optional<qint64> unitId);

// The toast for a refusal, translated.
QString refusalText(Refusal refusal);

}  // namespace CloseOrder

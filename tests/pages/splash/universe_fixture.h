/*
 * Builds securities and blocks as JSON objects and turns them into StockIndexInfo records through
 * ApiForms::buildRecord. Tests nest the results of stock() in block() and pass the array to
 * blocks(), so a field that no longer matches the record shows up as a test failure.
 */
#pragma once

#include "services/api/api_forms.h"
#include "services/bean/market/stock_index_info.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

// Small universe replies written as JSON, read the way a delivery is read.
namespace UniverseFixture {

// `innerCode` also supplies the code: "600000_XSHG" gives "600000".
inline QJsonObject stock(const QString& innerCode, const QString& name, int type, const QString& marketNo,
                         int state = 1) {
  // Counts on through the whole run, so two calls with the same code still differ in id.
  static qint64 id = 1;
  return QJsonObject{{"id", id++},
                     {"name", name},
                     {"code", innerCode.section('_', 0, 0)},
                     {"innerCode", innerCode},
                     {"marketNo", marketNo},
                     {"type", type},
                     {"lastPrice", 1.5},
                     {"closePrice", 1.4},
                     {"riseNum", 0.1},
                     {"risePercent", 7.14},
                     {"state", state},
                     {"modifyTime", 0},
                     {"tradeState", 0},
                     {"stockType", QJsonValue::Null}};
}

// Indices come before hot plates in the parameters, unlike in the object below.
inline QJsonObject block(qint64 id, const QJsonArray& stocks, const QJsonArray& indices = {},
                         const QJsonArray& hotPlates = {}, const QJsonArray& plates = {}) {
  return QJsonObject{{"id", id},
                     {"name", QString("block %1").arg(id)},
                     {"marketCode", QString("M%1").arg(id)},
                     {"stockList", stocks},
                     {"hotPlateList", hotPlates},
                     {"stockIndexList", indices},
                     {"plateList", plates}};
}

inline QList<StockIndexInfo> blocks(const QJsonArray& json) {
  QList<StockIndexInfo> out;
  for (const QJsonValue& value : json) {
    std::optional<StockIndexInfo> block = ApiForms::buildRecord<StockIndexInfo>(value);
    // A failed read is reported and its block left out; the ASSERT macros cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(block.has_value()) << "fixture block does not read";
    if (block) out << *block;
  }
  return out;
}

}  // namespace UniverseFixture

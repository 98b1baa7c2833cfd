#pragma once

#include "pages/mine/pc/capital_flow/flow_record_type.h"
#include "services/bean/finance/fund_details_info.h"

#include <QList>
#include <QString>

#include <optional>

// What the capital-flow table shows for a record type: its columns and the
// cells of a row, as texts with the role of their colour. The view only
// translates the headers and maps the roles to colours.
namespace FlowTable {

// The colour role of a cell.
enum class Tone {
  kText,      // the theme's text colour
  kGain,      // a gain or an amount received (red)
  kLoss,      // a loss (green)
  kIncoming,  // status "入账中" (blue)
  kRefused,   // status "失败", "拒绝" (red)
  kPending,   // status "处理中", "待审核", "登记", "审核中" (yellow)
};

struct Column {
  QString headerKey;  // translated when shown
  int weight;
};

struct Cell {
  QString text;
  Tone tone = Tone::kText;
  bool elided = false;  // one line cut with an ellipsis, the whole text as tooltip
};

QList<Column> columns(FlowKind kind);
// The cells of `row` in the column order of `kind`.
QList<Cell> cells(FlowKind kind, const FundDetailsInfo& row);

// "--" for an empty or absent text; else rounded to 2 decimals with
// thousands separators; a text that is no number shows empty.
QString moneyForm(const std::optional<QString>& text);
// The colour role of a status, by its exact text.
Tone statusTone(const QString& statusStr);

}  // namespace FlowTable

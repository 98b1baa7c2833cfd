/*
 * Turns the rows held by the three list controllers into table columns and cell texts. For each
 * list, buildColumns lays out ids, titles and widths, and cell returns the text for one row and
 * one of those ids. The two must stay in step: an id without a case in cell shows blank, which is
 * how the gap columns work. Cells are computed from the controller's current rows on each call, so
 * a row index is valid only while it is below the controller's rowCount.
 */
#include "pages/trade/pc/trade_stock/trade_history/history_models.h"

#include "pages/trade/pc/trade_stock/trade_history/history_lists.h"
#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

namespace {

using C = HistoryColumn;
constexpr Qt::Alignment kRight = Qt::AlignRight;
constexpr Qt::Alignment kHCentre = Qt::AlignHCenter;
// Deal and order prices of a market without decimals of its own.
constexpr int kPlainPriceDecimals = 2;
// The widest values the share columns show whole however narrow the table
// (a share of a 675-px lists area cut a code to "600…", a fee to "5.…"): a
// name of four characters, a code of six digits, a price of four figures and
// three decimals, a quantity of a million, an amount and a profit of
// millions, a date and its time.
const QString kWidestName = QStringLiteral("海港科技");
// These texts are measured, not shown: HistoryListPage::sizeColumns takes their width plus twice
// the cell inset and 2 pixels as the column's minimum.
const QString kWidestCode = QStringLiteral("000000");
const QString kWidestPrice = QStringLiteral("9,999.999");
const QString kWidestQuantity = QStringLiteral("1,000,000");
const QString kWidestMoney = QStringLiteral("12,345,678.90");
// The sign is included because it takes up width too.
const QString kWidestProfit = QStringLiteral("+1,234,567.89");

// The value passes through a double, which is exact for whole numbers up to 2^53.
QString grouped(qint64 value) { return QDUtils::formatMoney(double(value), 0); }

}  // namespace

// --- deals ---

OrderDealHistoryModel::OrderDealHistoryModel(OrderDealHistoryLogic* logic, Decimals decimals, QObject* parent)
    : HistoryTableModel(logic, std::move(decimals), parent) {
  // Has to wait for this constructor's body: while the base is being built, a virtual call would
  // not reach this class's buildColumns.
  reload();
}

// Only the deal number has fixed pixels; the shares add up to 52, or 56 with the operator. In a
// table 680 pixels wide without the operator, 520 remain, so one share is 10 pixels: the name gets
// 60, the direction 20 and the time 100, before any minimum raises a column at the others'
// expense.
QList<HistoryColumn> OrderDealHistoryModel::buildColumns(bool withOperator) const {
  QList<HistoryColumn> out{C::px(kDealNo, "成交编号", 160),
                           C::share(kName, "名称", 6).showingWhole(kWidestName),
                           C::share(kCode, "代码", 4).showingWhole(kWidestCode),
                           C::share(kCurrency, "币种2", 4).showingWhole(QStringLiteral("HKD")),
                           C::share(kDirection, "方向", 2),
                           C::share(kPrice, "成交价格", 6, kRight).showingWhole(kWidestPrice),
                           C::share(kQuantity, "成交数量", 6, kRight).showingWhole(kWidestQuantity),
                           C::share(kFee, "手续费", 6, kRight).showingWhole(QStringLiteral("1,234.56")),
                           C::share(kProfit, "盈亏", 6, kRight).showingWhole(kWidestProfit),
                           C::share(kGap, "", 2),
                           C::share(kTime, "成交时间", 10).showingWhole(QStringLiteral("2026-12-31 23:59:59"))};
  // Appended last, so the other columns keep their positions whether or not it is there.
  if (withOperator) out << C::share(kOperator, "操作员", 4, kHCentre);
  return out;
}

// The cast holds because the constructor accepts no other kind of controller.
HistoryTableModel::Cell OrderDealHistoryModel::cell(int row, int id) const {
  const StockOrderDealInfo& d = static_cast<OrderDealHistoryLogic*>(logic_.data())->rows()[row];
  switch (id) {
    case kDealNo: return {QString::number(d.dealNo)};
    case kName: return {d.contractName};
    case kCode: return {d.contractNo};
    case kCurrency: return {d.currency};
    // The direction is a word from the server and goes through Texts::serverWord; name, code,
    // currency and time are shown as received.
    case kDirection: return {Texts::serverWord(d.tradeFlagStr)};
    // A security without decimals of its own falls back to 2 here, while the summary passes the
    // missing value on to formatMoney.
    case kPrice:
      return {DecimalText::fixed(d.tradePrice, decimalsOf(d.innerCode).value_or(kPlainPriceDecimals)),
              ListCellRole::kPrice};
    case kQuantity: return {grouped(d.tradeNums)};
    // Fees keep two decimals whatever the security's price decimals are.
    case kFee: return {DecimalText::fixed(d.sxf, 2)};
    case kProfit: return profitCell(d.yk);
    case kTime: return {d.tradeTime};
    case kOperator: return {d.name};
    // Reached by the gap column, whose cells stay empty.
    default: return {};
  }
}

// --- summary ---

OrderHzRecordModel::OrderHzRecordModel(OrderHzRecordLogic* logic, Decimals decimals, QObject* parent)
    : HistoryTableModel(logic, std::move(decimals), parent) {
  reload();
}

// The operator flag is ignored, so this table has the same nine columns for every user. All are
// shares, 25 in total: at 750 pixels one share is 30, giving 90 to a column of 3 and 60 to one of
// 2, before minimums.
QList<HistoryColumn> OrderHzRecordModel::buildColumns(bool) const {
  return {C::share(kName, "名称", 3).showingWhole(kWidestName),
          C::share(kCode, "代码", 3).showingWhole(kWidestCode),
          C::share(kCurrency, "币种2", 2).showingWhole(QStringLiteral("HKD")),
          C::share(kDirection, "方向", 2, kHCentre),
          C::share(kPrice, "成交均价", 3, kRight).showingWhole(kWidestPrice),
          C::share(kQuantity, "成交数量", 3, kRight).showingWhole(kWidestQuantity),
          C::share(kMoney, "成交金额", 3, kRight).showingWhole(kWidestMoney),
          C::share(kProfit, "盈亏", 3, kRight).showingWhole(kWidestProfit),
          C::share(kDate, "成交日期", 3, kRight).showingWhole(QStringLiteral("2026-12-31"))};
}

HistoryTableModel::Cell OrderHzRecordModel::cell(int row, int id) const {
  const StockOrderDealHZInfo& r = static_cast<OrderHzRecordLogic*>(logic_.data())->rows()[row];
  switch (id) {
    case kName: return {r.name};
    case kCode: return {r.code};
    case kCurrency: return {r.cny};
    case kDirection: return {Texts::serverWord(r.tradeTypeName)};
    // Without decimals of its own the price shows as the server sent it.
    case kPrice: return {QDUtils::formatMoney(r.price, decimalsOf(r.innerCode)), ListCellRole::kPrice};
    case kQuantity: return {QDUtils::formatMoney(r.num, 0)};
    // Amounts keep two decimals, independent of the decimals used for the price above.
    case kMoney: return {QDUtils::formatMoney(r.money, 2)};
    case kProfit: return profitCell(r.yk);
    case kDate: return {r.date};
    default: return {};
  }
}

// --- order records ---

OrderRecordHistoryModel::OrderRecordHistoryModel(OrderRecordHistoryLogic* logic, Decimals decimals, QObject* parent)
    : HistoryTableModel(logic, std::move(decimals), parent) {
  reload();
}

// All columns have fixed pixels, 1452 in total or 1532 with the operator, so a wider table leaves
// the rest empty and a narrower one scrolls. None names a widest value, so only a title longer
// than its pixels can widen a column.
QList<HistoryColumn> OrderRecordHistoryModel::buildColumns(bool withOperator) const {
  QList<HistoryColumn> out{C::px(kOrderNo, "报单编号", 160),
                           C::px(kName, "名称", 95),
                           C::px(kCode, "代码", 84),
                           C::px(kCurrency, "币种2", 55),
                           C::px(kDirection, "方向", 50),
                           C::px(kStatus, "状态", 104),
                           C::px(kPrice, "报单价格", 80, kRight),
                           C::px(kAmount, "报单数量", 91, kRight),
                           C::px(kUnfilled, "未成交数量", 99, kRight),
                           C::px(kFilled, "成交数量", 100, kRight),
                           C::px(kGap1, "", 32),
                           C::px(kType, "委托类别", 80),
                           C::px(kAvgPrice, "成交均价", 80, kRight),
                           C::px(kGap2, "", 22),
                           C::px(kOrderDate, "报单时间", 160),
                           C::px(kModifyTime, "最后成交时间", 160)};
  if (withOperator) out << C::px(kOperator, "操作员", 80, kHCentre);
  return out;
}

HistoryTableModel::Cell OrderRecordHistoryModel::cell(int row, int id) const {
  const EntrustInfo& o = static_cast<OrderRecordHistoryLogic*>(logic_.data())->rows()[row];
  // Shared by the order price and the average price below, so both follow the same security's
  // decimals.
  const int decimals = decimalsOf(o.innerCode).value_or(kPlainPriceDecimals);
  switch (id) {
    case kOrderNo: return {QString::number(o.orderNo)};
    case kName: return {o.contractName};
    case kCode: return {o.contractNo};
    case kCurrency: return {o.currency};
    case kDirection: return {Texts::serverWord(o.tradeFlagStr)};
    case kStatus: return {Texts::serverWord(o.statusStr)};
    case kPrice: return {DecimalText::fixed(o.orderPrice, decimals), ListCellRole::kPrice};
    case kAmount: return {grouped(o.orderAmount)};
    // Not a field of its own but derived: an order of 1000 with 300 dealt shows 700.
    case kUnfilled: return {grouped(o.orderAmount - o.dealAmount)};
    case kFilled: return {grouped(o.dealAmount)};
    case kType: return {Texts::serverWord(o.typeStr)};
    // An average of 0 is shown as dashes. Otherwise it gets one decimal more than the price, since
    // an average can fall between two price steps: equal fills at 5.01 and 5.02 average 5.015,
    // which two decimals could not show.
    case kAvgPrice: return {o.avgPrice == 0 ? QStringLiteral("--") : DecimalText::fixed(o.avgPrice, decimals + 1)};
    case kOrderDate: return {o.orderDate};
    case kModifyTime: return {o.dModifyTime};
    case kOperator: return {o.name};
    // Both gap columns end here and stay blank.
    default: return {};
  }
}

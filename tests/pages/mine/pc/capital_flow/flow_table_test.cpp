/*
 * Checks how a flow record turns into a table row: which record types are listed, which columns a
 * type gets, and the text and tone of its cells. The functions under test are called on
 * FlowRecordTypes and FlowTable directly with plain values, so the cases need no window, server or
 * event loop. A type chooses a layout through columns(), and cells() must fill that same layout in
 * the same order, which is why the tests address cells by index. Most cases sit in tables, with
 * SCOPED_TRACE naming the row that failed.
 */
#include "pages/mine/pc/capital_flow/flow_table.h"

#include <gtest/gtest.h>

namespace {

using FlowTone = FlowTable::Tone;

// A record whose fields all hold different text, so a cell filled from the wrong field shows up in
// the comparison. The two times of the first day are one second apart for the same reason. The
// direction stays unset, so no transfer gets a minus sign from it.
FundDetailsInfo flowRow() {
  FundDetailsInfo row;
  row.currency = QStringLiteral("HKD");
  row.money = QStringLiteral("1234.5");
  row.targetCurrency = QStringLiteral("CNH");
  row.targetMoney = QStringLiteral("1100.256");
  row.typestr = QStringLiteral("入金");
  row.statusStr = QStringLiteral("审核中");
  row.createDate = QStringLiteral("2026-12-10 10:00:00");
  row.tradeTime = QStringLiteral("2026-12-10 10:00:01");
  row.checkdate = QStringLiteral("2026-12-11 09:00:00");
  row.mark = QStringLiteral("备注一");
  row.stockName = QStringLiteral("腾讯控股");
  row.stockCode = QStringLiteral("00700");
  return row;
}

// Keeps only the text, so a whole row compares with a plain string list; tone and elision need
// checks of their own.
QStringList texts(const QList<FlowTable::Cell>& cells) {
  QStringList out;
  for (const FlowTable::Cell& cell : cells) out << cell.text;
  return out;
}

TEST(FlowTableTest, TheRecordTypeListHasTheInstitutionTypeOnlyForInstitutionUsers) {
  const QList<FlowKind> plain = FlowRecordTypes::list(false);
  ASSERT_EQ(plain.size(), 10);
  EXPECT_EQ(plain[9], FlowKind::kExchange);
  const QList<FlowKind> institution = FlowRecordTypes::list(true);
  ASSERT_EQ(institution.size(), 11);
  // The institution type goes in before the exchange, which stays last and so moves from index 9
  // to 10.
  EXPECT_EQ(institution[9], FlowKind::kInstitutionTransfer);
  EXPECT_EQ(institution[10], FlowKind::kExchange);
  // The flag is tested against zero: -1 counts as an institution just as 1 does.
  EXPECT_FALSE(FlowRecordTypes::institutionListed(0));
  EXPECT_TRUE(FlowRecordTypes::institutionListed(1));
  EXPECT_TRUE(FlowRecordTypes::institutionListed(-1));
}

// Headers are compared as keys, and each weight has to stay beside its header. Deposit and
// exchange have eight columns, the other types here six; a dividend differs from a withdrawal only
// in its date header.
TEST(FlowTableTest, ColumnsByLayout) {
  struct Case {
    FlowKind kind;
    QStringList headers;
    QList<int> weights;
  };
  const Case cases[] = {
      {FlowKind::kDeposit,
       {"发起币种", "发起金额", "到账币种", "到账金额", "类型", "状态", "发起时间", "审核时间"},
       {2, 2, 2, 2, 2, 2, 3, 3}},
      {FlowKind::kExchange,
       {"换出币种", "换汇换出", "换入币种", "换汇换入", "备注", "状态", "申请时间", "审核时间"},
       {2, 2, 2, 2, 2, 2, 3, 3}},
      {FlowKind::kWithdrawal, {"币种2", "金额", "类型", "状态", "发起时间", "备注"}, {2, 2, 2, 2, 3, 4}},
      {FlowKind::kDividend, {"币种2", "金额", "类型", "状态", "发放日期", "备注"}, {2, 2, 2, 2, 3, 4}},
      {FlowKind::kInstitutionTransfer, {"币种2", "金额", "类型", "状态", "发起时间", "备注"}, {2, 2, 2, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FlowRecordTypes::textKey(c.kind).toStdString());
    QStringList headers;
    QList<int> weights;
    for (const FlowTable::Column& column : FlowTable::columns(c.kind)) {
      headers << column.headerKey;
      weights << column.weight;
    }
    EXPECT_EQ(headers, c.headers);
    EXPECT_EQ(weights, c.weights);
  }
}

// The types differ in the fields they read. Dividend, interest and the two option types take the
// target currency and amount, so they show CNH 1,100.26 (from 1100.256) instead of HKD 1,234.50.
// Fee and profit or loss use the trade time and end with stock name and code, while withdrawal and
// dividend repeat the type text in the last column.
TEST(FlowTableTest, CellsOfEveryRecordType) {
  const FundDetailsInfo row = flowRow();
  struct Case {
    FlowKind kind;
    QStringList cells;
  };
  const QString dateTime = QStringLiteral("2026-12-10 10:00:00");
  const Case cases[] = {
      {FlowKind::kDeposit, {"HKD", "1,234.50", "CNH", "1,100.26", "入金", "审核中", dateTime, "2026-12-11 09:00:00"}},
      {FlowKind::kExchange,
       {"HKD", "1,234.50", "CNH", "1,100.26", "备注一", "审核中", dateTime, "2026-12-11 09:00:00"}},
      {FlowKind::kWithdrawal, {"HKD", "1,234.50", "入金", "审核中", dateTime, "入金"}},
      {FlowKind::kFee, {"HKD", "1,234.50", "入金", "审核中", "2026-12-10 10:00:01", "腾讯控股00700"}},
      {FlowKind::kProfitLoss, {"HKD", "+1,234.50", "入金", "审核中", "2026-12-10 10:00:01", "腾讯控股00700"}},
      {FlowKind::kFundTransfer, {"HKD", "1,234.50", "入金", "审核中", dateTime, "备注一"}},
      {FlowKind::kDividend, {"CNH", "1,100.26", "入金", "审核中", dateTime, "入金"}},
      {FlowKind::kInterest, {"CNH", "1,100.26", "入金", "审核中", dateTime, "备注一"}},
      {FlowKind::kOptionPremium, {"CNH", "1,100.26", "入金", "审核中", dateTime, "备注一"}},
      {FlowKind::kOptionIncome, {"CNH", "1,100.26", "入金", "审核中", dateTime, "备注一"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FlowRecordTypes::textKey(c.kind).toStdString());
    EXPECT_EQ(texts(FlowTable::cells(c.kind, row)), c.cells);
  }
  // The remark is the fifth cell of an exchange. Its elision flag is lost in texts(), so it is
  // checked here.
  const QList<FlowTable::Cell> exchange = FlowTable::cells(FlowKind::kExchange, row);
  EXPECT_TRUE(exchange[4].elided);
}

// Absent and empty amounts are separate inputs: an unset optional stands for a missing field, an
// empty string for a field sent without a value.
TEST(FlowTableTest, AmountsTheirSignsAndColours) {
  struct Case {
    const char* name;
    FlowKind kind;
    std::optional<QString> money;
    std::optional<QString> targetMoney;
    // With 2 a transfer of 100 reads -100.00, with 1 it reads 100.00 without a sign.
    std::optional<qint64> direction;
    // Index of the cell to check: 1 is the first amount in both layouts, 3 the arrived amount,
    // which only the eight-column layout has.
    int column;
    QString text;
    FlowTone tone;
  };
  // What stands in for a missing or odd amount depends on the type. Text that is no number leaves
  // a profit cell empty but is shown unchanged in a deposit, and an absent deposit amount reads
  // 0.00 where an empty profit reads "--". An option premium of 0.001, which would round to 0.00,
  // also reads "--".
  const Case cases[] = {
      {"profit", FlowKind::kProfitLoss, "1234.5", {}, {}, 1, "+1,234.50", FlowTone::kGain},
      {"loss", FlowKind::kProfitLoss, "-12.5", {}, {}, 1, "-12.50", FlowTone::kLoss},
      {"zero result", FlowKind::kProfitLoss, "0", {}, {}, 1, "0.00", FlowTone::kText},
      {"no result", FlowKind::kProfitLoss, "", {}, {}, 1, "--", FlowTone::kText},
      {"result that is no number", FlowKind::kProfitLoss, "abc", {}, {}, 1, "", FlowTone::kText},
      {"transfer out", FlowKind::kFundTransfer, "100", {}, 2, 1, "-100.00", FlowTone::kText},
      {"transfer in", FlowKind::kFundTransfer, "100", {}, 1, 1, "100.00", FlowTone::kText},
      {"institution transfer out", FlowKind::kInstitutionTransfer, "100", {}, 2, 1, "-100.00", FlowTone::kText},
      {"dividend", FlowKind::kDividend, {}, "88", {}, 1, "88.00", FlowTone::kGain},
      {"dividend without amount", FlowKind::kDividend, {}, "", {}, 1, "--", FlowTone::kText},
      {"interest", FlowKind::kInterest, {}, "3.456", {}, 1, "3.46", FlowTone::kGain},
      {"option premium of 0", FlowKind::kOptionPremium, {}, "0.001", {}, 1, "--", FlowTone::kText},
      {"option income", FlowKind::kOptionIncome, {}, "1234567.891", {}, 1, "1,234,567.89", FlowTone::kText},
      {"deposit without money", FlowKind::kDeposit, {}, {}, {}, 1, "0.00", FlowTone::kText},
      {"deposit money that is no number", FlowKind::kDeposit, "n/a", {}, {}, 1, "n/a", FlowTone::kText},
      {"deposit not arrived", FlowKind::kDeposit, "1", "", {}, 3, "--", FlowTone::kText},
      {"deposit arrival absent", FlowKind::kDeposit, "1", {}, {}, 3, "--", FlowTone::kText},
      {"exchange not received", FlowKind::kExchange, "1", "", {}, 3, "", FlowTone::kText},
      {"withdrawal", FlowKind::kWithdrawal, "-8000", {}, {}, 1, "-8,000.00", FlowTone::kText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FundDetailsInfo row;
    row.money = c.money;
    row.targetMoney = c.targetMoney;
    row.direction = c.direction;
    const QList<FlowTable::Cell> cells = FlowTable::cells(c.kind, row);
    // Stops the case before the index below could run past the end of a shorter row.
    ASSERT_GT(cells.size(), c.column);
    EXPECT_EQ(cells[c.column].text, c.text);
    EXPECT_EQ(cells[c.column].tone, c.tone);
  }
}

// The match is on the whole text: one trailing space after 审核中 is enough to fall back to the plain
// tone.
TEST(FlowTableTest, StatusColoursByTheExactText) {
  const std::pair<const char*, FlowTone> cases[] = {
      {"入账中", FlowTone::kIncoming}, {"失败", FlowTone::kRefused},   {"拒绝", FlowTone::kRefused},
      {"处理中", FlowTone::kPending},  {"待审核", FlowTone::kPending}, {"登记", FlowTone::kPending},
      {"审核中", FlowTone::kPending},  {"成功", FlowTone::kText},      {"审核中 ", FlowTone::kText},
      {"", FlowTone::kText},
  };
  for (const auto& [status, tone] : cases) {
    SCOPED_TRACE(status);
    EXPECT_EQ(FlowTable::statusTone(QString::fromUtf8(status)), tone);
    FundDetailsInfo row;
    row.statusStr = QString::fromUtf8(status);
    // Index 3 is the status column of the six-column layout; the cell must carry the same tone
    // that statusTone() gives.
    EXPECT_EQ(FlowTable::cells(FlowKind::kWithdrawal, row)[3].tone, tone);
  }
}

}  // namespace

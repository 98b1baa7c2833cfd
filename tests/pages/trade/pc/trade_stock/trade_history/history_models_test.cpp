/*
 * Checks how the history models turn server records into cell text, tones and column titles, and
 * how the column widths are shared out. The model tests start a list controller, answer its
 * pending query with JSON and read the cells through the ordinary Qt model interface. Decimals
 * come from a function handed to each model, so the securities here need no market data. The width
 * tests at the end are plain calculations that use no fixture.
 */
#include "pages/trade/pc/trade_stock/trade_history/history_models.h"
#include "customers/customer_config_manager.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_fixture.h"
#include "utils/translation/texts.h"

#include <QColor>
#include <QJsonArray>

namespace {

// Decimals of the test's securities: "101" two, "103" three, "TYPE6" three,
// "OTHER" a market without decimals, anything else outside the universe.
std::optional<int> historyTestDecimals(const QString& innerCode) {
  // The codes pick the rounding seen below. The empty result for "OTHER" is not the same as two
  // decimals: a deal price then falls back to two, while the summary shows its price with the
  // digits it was sent with.
  if (innerCode == "A_101") return 2;
  if (innerCode == "H_103" || innerCode == "TYPE6") return 3;
  if (innerCode == "OTHER") return std::nullopt;
  return 2;
}

// The price, profit and security vary per test. The fixed quantity of 12,000 and fee of 5.5 show
// the grouping and the padding to two decimals.
QJsonObject historyDeal(double price, double yk, const QString& innerCode = "A_101") {
  return QJsonObject{{"dealNo", 800001},
                     {"contractNo", "600519"},
                     {"tradeFlag", 1},
                     {"tradeFlagStr", "买入"},
                     {"tradeNums", 12000},
                     {"sxf", 5.5},
                     {"tradePrice", price},
                     {"yk", yk},
                     {"tradeTime", "2026-03-05 10:00:00"},
                     {"contractName", "茅台"},
                     {"currency", "CNY"},
                     {"marketCode", "101"},
                     {"marketType", 3},
                     {"stockId", 7},
                     {"innerCode", innerCode},
                     {"name", "张三"}};
}

// Ordered 1,000 and filled 400, so the unfilled cell has to work out 600, which no field carries.
// `avgPrice` is the parameter because 0 has a meaning of its own: nothing to average yet.
QJsonObject historyOrder(double avgPrice, const QString& innerCode = "A_101") {
  return QJsonObject{{"userId", 42},
                     {"orderNo", 700001},
                     {"contractNo", "600519"},
                     {"tradeFlag", 1},
                     {"tradeFlagStr", "买入"},
                     {"priceType", 1},
                     {"orderPrice", 10.5},
                     {"avgPrice", avgPrice},
                     {"orderAmount", 1000},
                     {"dealAmount", 400},
                     {"orderDate", "2026-03-05 09:30:00"},
                     {"contractName", "茅台"},
                     {"currency", "CNY"},
                     {"status", "8"},
                     {"statusStr", "已撤"},
                     {"type", 1},
                     {"typeStr", "限价单"},
                     {"marketType", 3},
                     {"stockId", 7},
                     {"marketCode", "101"},
                     {"innerCode", innerCode},
                     {"dModifyTime", "2026-03-05 09:31:00"},
                     {"businessType", 3},
                     {"name", "张三"}};
}

}  // namespace

class HistoryModelsTest : public TradeHistoryFixture {
 protected:
  // Cells are looked up by column id and not by position, so a column being added or moved does
  // not make a test read its neighbour.
  template <class Model>
  static QString text(const Model& model, int row, int id) {
    return model.index(row, model.columnOf(id)).data().toString();
  }
  template <class Model>
  static int tone(const Model& model, int row, int id) {
    return model.index(row, model.columnOf(id)).data(ListCellRole::kTone).toInt();
  }
  // Reads the titles in the order shown, which makes a missing or misplaced column visible in one
  // comparison.
  static QStringList titles(const QAbstractItemModel& model) {
    QStringList out;
    for (int c = 0; c < model.columnCount(); ++c)
      out << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
  }
};

TEST_F(HistoryModelsTest, DealCells) {
  using M = OrderDealHistoryModel;
  struct Case {
    double price;
    double yk;
    const char* innerCode;
    const char* priceText;
    const char* profitText;
    ListCellRole::Tone profitTone;
  };
  // Profit has two decimals whatever the security, groups its thousands and carries a plus sign
  // when positive; zero has no sign and the normal tone. Prices follow the security's decimals and
  // are not grouped: 1234.5 shows as "1234.50", but the same figure as a loss shows as
  // "-1,234.50".
  const Case cases[] = {
      {320.4, 12.5, "A_101", "320.40", "+12.50", ListCellRole::kRise},
      {320.4, -3, "H_103", "320.400", "-3.00", ListCellRole::kFall},
      {1234.5, 0, "A_101", "1234.50", "0.00", ListCellRole::kNormal},
      {1234.5, -1234.5, "OTHER", "1234.50", "-1,234.50", ListCellRole::kFall},
      {5.1234, 1e6, "TYPE6", "5.123", "+1,000,000.00", ListCellRole::kRise},
  };
  auto* deals = startList<OrderDealHistoryLogic>();
  QJsonArray rows;
  for (const Case& c : cases) rows << historyDeal(c.price, c.yk, QString::fromLatin1(c.innerCode));
  queries.takeFirst().answer(replyOf(rows));
  M model(deals, historyTestDecimals);
  ASSERT_EQ(model.rowCount(), 5);
  // Row i stands for case i, because the model keeps the order of the reply.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text(model, i, M::kPrice), cases[i].priceText);
    EXPECT_EQ(tone(model, i, M::kPrice), ListCellRole::kPrice);
    EXPECT_EQ(text(model, i, M::kProfit), cases[i].profitText);
    EXPECT_EQ(tone(model, i, M::kProfit), cases[i].profitTone);
  }
  EXPECT_EQ(text(model, 0, M::kQuantity), "12,000");
  EXPECT_EQ(text(model, 0, M::kFee), "5.50");
  EXPECT_EQ(text(model, 0, M::kDealNo), "800001");
  // The role's value combines alignment flags, so the horizontal one is masked out before
  // comparing.
  EXPECT_EQ(model.index(0, model.columnOf(M::kPrice)).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
            Qt::AlignRight);
}

TEST_F(HistoryModelsTest, OperatorColumnOnlyForDealsAndRecordsOfOperators) {
  // Set before the models are built, so they start with the operator column. The queries stay
  // unanswered, since titles need no rows.
  organUserType = -1;
  auto* deals = startList<OrderDealHistoryLogic>();
  auto* summary = startList<OrderHzRecordLogic>();
  auto* records = startList<OrderRecordHistoryLogic>();
  OrderDealHistoryModel dealModel(deals, historyTestDecimals);
  OrderHzRecordModel summaryModel(summary, historyTestDecimals);
  OrderRecordHistoryModel recordModel(records, historyTestDecimals);
  EXPECT_EQ(titles(dealModel).last(), "操作员");
  EXPECT_EQ(titles(recordModel).last(), "操作员");
  EXPECT_EQ(titles(summaryModel).last(), "成交日期");
  EXPECT_EQ(titles(dealModel), (QStringList{"成交编号", "名称", "代码", "币种", "方向", "成交价格", "成交数量",
                                            "手续费", "盈亏", "", "成交时间", "操作员"}));

  // The models take up the changed user kind through `reload()`. With the operator column gone,
  // the time column is the last one again.
  organUserType = 1;
  dealModel.reload();
  recordModel.reload();
  EXPECT_EQ(titles(dealModel).last(), "成交时间");
  EXPECT_EQ(titles(recordModel).last(), "最后成交时间");
}

TEST_F(HistoryModelsTest, SummaryCellsKeepWhatTheServerSent) {
  using M = OrderHzRecordModel;
  auto* summary = startList<OrderHzRecordLogic>();
  const QJsonObject base{{"cny", "HKD"},   {"code", "00700"},         {"date", "2026-03-05"},
                         {"name", "海港"}, {"num", 1234.6},           {"price", 1234.5678},
                         {"tradeType", 1}, {"tradeTypeName", "买入"}, {"innerCode", "H_103"}};
  QJsonObject full = base;
  // The first row carries both optional fields, with the profit sent as a string that still has to
  // be read as a number. The second row has neither: its amount stays blank, while its profit
  // counts as zero.
  full.insert("money", 1234567.891);
  full.insert("yk", "-5");
  QJsonObject plain = base;  // no money, no yk, a market without decimals
  plain.insert("innerCode", "OTHER");
  queries.takeFirst().answer(replyOf(QJsonArray{full, plain}));
  M model(summary, historyTestDecimals);
  // Unlike in the deal list, prices are grouped here. 1234.5678 is rounded to 1,234.568 for the
  // security with three decimals and keeps all four digits in the market without any; the quantity
  // 1234.6 is rounded to a whole 1,235.
  EXPECT_EQ(text(model, 0, M::kPrice), "1,234.568");
  EXPECT_EQ(text(model, 0, M::kQuantity), "1,235");
  EXPECT_EQ(text(model, 0, M::kMoney), "1,234,567.89");
  EXPECT_EQ(text(model, 0, M::kProfit), "-5.00");
  EXPECT_EQ(text(model, 1, M::kPrice), "1,234.5678");
  EXPECT_EQ(text(model, 1, M::kMoney), "");
  EXPECT_EQ(text(model, 1, M::kProfit), "0.00");
  EXPECT_EQ(tone(model, 1, M::kProfit), ListCellRole::kNormal);
}

TEST_F(HistoryModelsTest, RecordCells) {
  using M = OrderRecordHistoryModel;
  auto* records = startList<OrderRecordHistoryLogic>();
  queries.takeFirst().answer(replyOf(QJsonArray{historyOrder(0), historyOrder(10.5), historyOrder(10.5, "H_103")}));
  M model(records, historyTestDecimals);
  // An average of 0 means nothing was filled and shows as dashes. Otherwise the average gets one
  // decimal more than the security's prices: three where prices have two, four where they have
  // three.
  EXPECT_EQ(text(model, 0, M::kAvgPrice), "--");
  EXPECT_EQ(text(model, 1, M::kAvgPrice), "10.500");
  EXPECT_EQ(text(model, 2, M::kAvgPrice), "10.5000");
  EXPECT_EQ(text(model, 0, M::kPrice), "10.50");
  EXPECT_EQ(text(model, 0, M::kAmount), "1,000");
  EXPECT_EQ(text(model, 0, M::kUnfilled), "600");
  EXPECT_EQ(text(model, 0, M::kFilled), "400");
  // The sum of the fixed columns, for a user who does not get the operator column. Changing a
  // pixel width or adding a fixed column changes this figure.
  EXPECT_EQ(HistoryColumns::fixedWidth(model.columns()), 1452);
}

// The server words side, status and type in Chinese: English shows the
// tables' words, names stay as sent; Chinese shows every word as sent.
TEST_F(HistoryModelsTest, RecordWordsShowInTheChosenLanguage) {
  using M = OrderRecordHistoryModel;
  CustomerConfigManager::init();
  auto* records = startList<OrderRecordHistoryLogic>();
  queries.takeFirst().answer(replyOf(QJsonArray{historyOrder(0)}));
  M model(records, historyTestDecimals);
  // The locale is shared by the whole process, so it is put back at the end.
  const QString before = Texts::localeName();
  const struct {
    const char* locale;
    const char* side;
    const char* status;
    const char* type;
  } cases[] = {{"en_US", "Buy", "Cancelled", "Limit order"}, {"zh_CN", "买入", "已撤", "限价单"}};
  for (const auto& c : cases) {
    // The model is neither rebuilt nor reloaded between the languages, so the words have to be
    // looked up each time a cell is read.
    Texts::setLocale(QString::fromLatin1(c.locale));
    EXPECT_EQ(text(model, 0, M::kDirection), QString::fromUtf8(c.side)) << c.locale;
    EXPECT_EQ(text(model, 0, M::kStatus), QString::fromUtf8(c.status)) << c.locale;
    EXPECT_EQ(text(model, 0, M::kType), QString::fromUtf8(c.type)) << c.locale;
    EXPECT_EQ(text(model, 0, M::kName), "茅台") << c.locale;
  }
  before.isEmpty() ? Texts::clearLocale() : Texts::setLocale(before);
}

TEST_F(HistoryModelsTest, ARepliedListResetsTheModel) {
  auto* deals = startList<OrderDealHistoryLogic>();
  // Built before the reply arrives. The two rows then appear without the test calling `reload()`,
  // so the model must be listening to its list.
  OrderDealHistoryModel model(deals, historyTestDecimals);
  EXPECT_EQ(model.rowCount(), 0);
  queries.takeFirst().answer(replyOf(QJsonArray{historyDeal(1, 1), historyDeal(2, 2)}));
  EXPECT_EQ(model.rowCount(), 2);
}

TEST(HistoryColumns, SharesSplitWhatFixedColumnsLeave) {
  const QList<HistoryColumn> columns{HistoryColumn::px(0, "a", 160), HistoryColumn::share(1, "b", 1),
                                     HistoryColumn::share(2, "c", 2), HistoryColumn::px(3, "d", 40)};
  // The fixed columns take 200 of 500, and the remaining 300 is split 1 to 2. With 501 the odd
  // pixel goes to the last share, so the widths still add up to the table. With 100 nothing is
  // left, and the shares become 0 rather than negative.
  EXPECT_EQ(HistoryColumns::widths(columns, 500), (QList<int>{160, 100, 200, 40}));
  EXPECT_EQ(HistoryColumns::widths(columns, 501), (QList<int>{160, 100, 201, 40}));
  EXPECT_EQ(HistoryColumns::widths(columns, 100), (QList<int>{160, 0, 0, 40}));
}

TEST(HistoryColumns, NoColumnIsNarrowerThanItsMinimum) {
  const QList<HistoryColumn> columns{HistoryColumn::px(0, "a", 160), HistoryColumn::share(1, "b", 1),
                                     HistoryColumn::share(2, "c", 2), HistoryColumn::px(3, "d", 40)};
  struct Case {
    // One minimum per column, in column order. In the third case the fixed columns take 160 + 60,
    // leaving 280, which splits into 93 and 187. In the fourth the minimums need 370 where 300 is
    // left, so the total of 570 exceeds the table.
    QList<int> minimums;
    int available;
    QList<int> widths;
  } cases[] = {
      {{0, 0, 0, 0}, 500, {160, 100, 200, 40}},
      {{0, 120, 0, 0}, 500, {160, 120, 180, 40}},    // the other share takes what is left
      {{0, 0, 0, 60}, 500, {160, 93, 187, 60}},      // a fixed column grows to its minimum
      {{0, 120, 250, 0}, 500, {160, 120, 250, 40}},  // wider than the table: it scrolls
      {{0, 50, 50, 0}, 100, {160, 50, 50, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    EXPECT_EQ(HistoryColumns::widths(columns, c.available, c.minimums), c.widths);
  }
}

/*
 * Checks how the table model turns positions into cell texts and tones, and how it gathers quotes
 * into few signals. Holdings get their row number as "no", so after filterPositionList() row n
 * shows case n. Quotes enter through logic->onMarket(), mark their rows as changed, and reach the
 * view as dataChanged when the test clock moves on by one frame. Row texts are kept once made and
 * dropped when the row changes.
 */
#include "pages/trade/pc/trade_stock/trade_position/trade_position_model.h"

#include "pages/main/frame_coalescer.h"

#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/trade_list_fixture.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "services/bean/socket/ys_hq_info.h"

#include <QSignalSpy>

#include <cmath>

class TradePositionModelTest : public TradeListFixture {
 protected:
  void SetUp() override {
    TradeListFixture::SetUp();
    positions = new TradePositionLogic(logic, recordingServices());
    positions->setParent(&context);
  }

  void addStock(const QString& innerCode, const QString& market, std::optional<int> kind = std::nullopt) {
    // The short code is the part before the underscore, so "00700_XHKG" gives "00700". Without a
    // kind the stock type stays unset.
    auto stock = std::make_shared<StockInfo>(innerCode.section(QLatin1Char('_'), 0, 0), 1, innerCode, market,
                                             QStringLiteral("股"), 1);
    stock->stockType = kind;
    splash.stockListMaps.putIfAbsent(innerCode, stock);
  }

  QString text(const TradePositionModel& model, int row, int column) const {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
  }
  int tone(const TradePositionModel& model, int row, int column) const {
    // A role the model doesn't answer would come back as 0 too, since toInt() on an invalid
    // QVariant gives 0.
    return model.data(model.index(row, column), ListCellRole::kTone).toInt();
  }

  TradePositionLogic* positions = nullptr;
};

TEST_F(TradePositionModelTest, ProfitAndLossCellsCarryTheirSignColourAndSeparators) {
  struct Case {
    double value;
    const char* text;
    int tone;
  };
  // Zero has neither a plus sign nor a colour of its own, a loss carries its minus, and a gain
  // gets an explicit plus.
  const Case cases[] = {{0, "0.00", ListCellRole::kNormal},
                        {-5, "-5.00", ListCellRole::kFall},
                        {1234.5, "+1,234.50", ListCellRole::kRise}};
  int n = 0;
  for (const Case& c : cases) {
    // One-digit texts sort the same as text and as numbers, which keeps row and case index equal.
    // The returned reference is the stored position, so the fields set below show up in the list.
    StockPositionInfo& p = hold(QStringLiteral("C%1_XHKG").arg(n), 1, QString::number(n), 100, 0);
    p.holdYk = c.value;
    p.todayYk = c.value;
    ++n;
  }
  positions->filterPositionList();
  TradePositionModel model(positions, logic);
  for (int row = 0; row < n; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(text(model, row, TradePositionModel::kHoldYk), QString::fromUtf8(cases[row].text));
    EXPECT_EQ(text(model, row, TradePositionModel::kTodayYk), QString::fromUtf8(cases[row].text));
    EXPECT_EQ(tone(model, row, TradePositionModel::kHoldYk), cases[row].tone);
    // The price keeps its own tone whether the row gains or loses.
    EXPECT_EQ(tone(model, row, TradePositionModel::kPrice), ListCellRole::kPrice);
  }
}

TEST_F(TradePositionModelTest, PricesUseTheMarketsDecimalsOrTwoWithoutThem) {
  addStock(QStringLiteral("00700_XHKG"), QStringLiteral("103"));
  addStock(QStringLiteral("600519_XSHG"), QStringLiteral("101"));
  addStock(QStringLiteral("X_XXXX"), QStringLiteral("999"));  // a market without decimals
  addStock(QStringLiteral("F_XHKG"), QStringLiteral("101"), 6);
  struct Case {
    QString code;
    const char* price;
    const char* avg;
  };
  // The average price has one decimal more than the price in each case. Every holding is made with
  // type 1, so the decimals follow the listed stock: market 103 gives 3 and 4, market 101 gives 2
  // and 3. F_XHKG has market 101 as well, but its kind 6 raises it to 3 and 4. NOTLISTED_XHKG has
  // no stock entry and falls back to 2 and 3, like the market without decimals.
  const Case cases[] = {{"00700_XHKG", "368.400", "350.2000"},
                        {"600519_XSHG", "368.40", "350.200"},
                        {"X_XXXX", "368.40", "350.200"},
                        {"F_XHKG", "368.400", "350.2000"},
                        {"NOTLISTED_XHKG", "368.40", "350.200"}};
  int n = 0;
  for (const Case& c : cases) {
    StockPositionInfo& p = hold(c.code, 1, QString::number(n++), 100, 368.4);
    p.avgPrice = 350.2;
  }
  positions->filterPositionList();
  TradePositionModel model(positions, logic);
  for (int row = 0; row < n; ++row) {
    SCOPED_TRACE(cases[row].code.toStdString());
    EXPECT_EQ(text(model, row, TradePositionModel::kPrice), QString::fromUtf8(cases[row].price));
    EXPECT_EQ(text(model, row, TradePositionModel::kAvgPrice), QString::fromUtf8(cases[row].avg));
  }
}

TEST_F(TradePositionModelTest, CountsRatiosAndMarginRead) {
  // The negative count tells two columns apart: the available count keeps its sign, the held count
  // shows the magnitude.
  StockPositionInfo& p = hold(QStringLiteral("00700_XHKG"), 1, QStringLiteral("1"), -12345, 10);
  // The ratio is already in percent and is merely rounded, 12.345 to 12.35%, while the margin rate
  // is a fraction and is multiplied, 0.5 to 50.00%.
  p.ykRatio = 12.345;
  p.marginRate = 0.5;
  p.totalValue = 1234567.891;
  StockPositionInfo& free = hold(QStringLiteral("00005_XHKG"), 1, QStringLiteral("2"), 100, 10);
  // Not a number must read as dashes rather than as a figure.
  free.ykRatio = std::nan("");  // average price 0
  positions->filterPositionList();
  TradePositionModel model(positions, logic);
  EXPECT_EQ(text(model, 0, TradePositionModel::kAvailable), QStringLiteral("-12,345"));
  EXPECT_EQ(text(model, 0, TradePositionModel::kHoldCount), QStringLiteral("12,345"));
  EXPECT_EQ(text(model, 0, TradePositionModel::kRatio), QStringLiteral("12.35%"));
  EXPECT_EQ(text(model, 0, TradePositionModel::kMarginRate), QStringLiteral("50.00%"));
  EXPECT_EQ(text(model, 0, TradePositionModel::kValue), QStringLiteral("1,234,567.89"));
  EXPECT_EQ(text(model, 1, TradePositionModel::kRatio), QStringLiteral("--"));
}

TEST_F(TradePositionModelTest, TheOperatorColumnShowsOnlyForMinusOne) {
  hold(QStringLiteral("00700_XHKG"), 1, QStringLiteral("1")).name = QStringLiteral("张三");
  positions->filterPositionList();
  TradePositionModel model(positions, logic);
  // The operator column is the last one, so while it is hidden the column count equals its index.
  EXPECT_EQ(model.columnCount(), TradePositionModel::kOperator);
  state->organUserType = -1;
  // The model made before the change has to follow it; no new one is built.
  positions->filterPositionList();
  ASSERT_EQ(model.columnCount(), TradePositionModel::kOperator + 1);
  EXPECT_EQ(model.headerData(TradePositionModel::kOperator, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("操作员"));
  EXPECT_EQ(text(model, 0, TradePositionModel::kOperator), QStringLiteral("张三"));
}

TEST_F(TradePositionModelTest, AThousandQuotesBetweenTwoTicksSendOneBatchOfTheQuotedRowsOnly) {
  for (int i = 0; i < 10; ++i) hold(QStringLiteral("C%1_XHKG").arg(i), 1, QString::number(i), 100, 10);
  positions->filterPositionList();
  TradePositionModel model(positions, logic);
  // Reading one cell makes the texts of its row, so all ten rows count as formatted before the
  // quotes arrive.
  for (int row = 0; row < 10; ++row) model.data(model.index(row, 0), Qt::DisplayRole);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  YsHqInfo quote;
  for (int i = 0; i < 1000; ++i) {
    // Even passes quote C3 and odd ones C4. C3 is last quoted at i = 998, which gives 10 + 999 *
    // 0.001 = 10.999.
    quote.contractNo1 = (i % 2 == 0) ? QStringLiteral("C3_XHKG") : QStringLiteral("C4_XHKG");
    quote.qLastPrice = 10 + (i + 1) * 0.001;
    logic->onMarket(quote);
  }
  // A single quote for a row that touches neither of the others, so it needs a range of its own.
  quote.contractNo1 = QStringLiteral("C8_XHKG");
  logic->onMarket(quote);
  // The clock hasn't moved yet, so 1001 quotes have sent nothing.
  EXPECT_EQ(changed.count(), 0);
  clock.advance(FrameCoalescer::kFrameMs);
  // Neighbouring changed rows are joined into one range, which makes two signals out of three
  // rows.
  ASSERT_EQ(changed.count(), 2);  // rows 3-4 and row 8
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 3);
  EXPECT_EQ(changed[0][1].toModelIndex().row(), 4);
  EXPECT_EQ(changed[1][0].toModelIndex().row(), 8);
  EXPECT_EQ(changed[1][1].toModelIndex().row(), 8);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_FALSE(model.rowFormatted(3));  // made again only when drawn
  EXPECT_TRUE(model.rowFormatted(5));
  EXPECT_EQ(text(model, 3, TradePositionModel::kPrice), QStringLiteral("11.00"));  // its last quote, 10.999
}

TEST_F(TradePositionModelTest, WhenMostRowsChangeOneSignalCoversThemAll) {
  for (int i = 0; i < 4; ++i) hold(QStringLiteral("C%1_XHKG").arg(i), 1, QString::number(i), 100, 10);
  positions->filterPositionList();
  TradePositionModel model(positions, logic);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // Rows 0, 2 and 3 would make two ranges, 0 and 2-3. With three of four rows changed, a single
  // signal spans 0 to 3 and takes the unchanged row 1 along.
  model.markDirty({QStringLiteral("C0_XHKG"), QStringLiteral("C2_XHKG"), QStringLiteral("C3_XHKG")});
  // Called directly, so this test doesn't depend on the clock.
  model.flush();
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
  EXPECT_EQ(changed[0][1].toModelIndex().row(), 3);
}

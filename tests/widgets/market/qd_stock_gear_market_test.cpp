/*
 * Checks how a quote turns into the ten text rows of a price ladder, sells above buys. The
 * GearBook tests build rows straight from prices, quantities, a previous close and a digit count,
 * then compare texts and colours. The QDStockGearMarket tests check the widget around those rows:
 * its geometry, and that setBook rewrites the rows it already holds. sellRow and buyRow turn a
 * level into a row index.
 */
#include "widgets/market/qd_stock_gear_market.h"

#include "common/theme_colors.h"
#include "utils/translation/texts.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

const QColor kNeutral(Qt::white);
const QColor kRed = QColor::fromRgba(GearBook::kRise);
const QColor kGreen = QColor::fromRgba(GearBook::kFall);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Row index in the book, top to bottom.
int sellRow(int level) { return GearBook::kLevels - level; }
// With five levels a side, sell 5 to sell 1 take rows 0 to 4 and buy 1 to buy 5 take rows 5 to 9,
// so level 1 of both sides meets in the middle.
int buyRow(int level) { return GearBook::kLevels + level - 1; }

TEST(GearBookTest, LevelRows) {
  struct Case {
    const char* what;
    double price;
    double quantity;
    double preClose;
    int digits;
    QString priceText;
    QColor priceColor;
    QString quantityText;
  };
  // The colour follows the price itself, not its rounded text: 1.005 against a close of 1 is red
  // though it reads 1.00. That text comes from the stored double lying just under 1.005, while 2.5
  // is exact and rounds to 3.
  const Case cases[] = {
      {"price 0 with a quantity", 0, 500, 10, 3, "--", kNeutral, "500"},
      {"quantity 0", 10.5, 0, 10, 3, "10.500", kRed, "--"},
      {"equal to the previous close", 10, 100, 10, 2, "10.00", kNeutral, "100"},
      {"below the previous close", 9.99, 100, 10, 2, "9.99", kGreen, "100"},
      {"previous close 0", 0.001, 1, 0, 3, "0.001", kRed, "1"},
      {"a rounding tie goes away from zero", 2.5, 1, 1, 0, "3", kRed, "1"},
      {"a tie that is not exact in binary", 1.005, 1, 1, 2, "1.00", kRed, "1"},
      {"a price that is no number", kNaN, 1, 1, 2, "--", kNeutral, "1"},
      {"a quantity that is no number", 1, kNaN, 1, 2, "1.00", kNeutral, "--"},
  };
  for (const Case& c : cases) {
    GearBook book;
    // One entry per list, so only buy level 1 has data.
    book.buyPrices = {c.price};
    book.buyQuantities = {c.quantity};
    book.preClosePrice = c.preClose;
    book.decimalDigits = c.digits;
    const GearRow row = book.rows(kNeutral, "zh_CN")[buyRow(1)];
    EXPECT_EQ(row.price, c.priceText) << c.what;
    EXPECT_EQ(row.priceColor, c.priceColor) << c.what;
    EXPECT_EQ(row.quantity, c.quantityText) << c.what;
  }
}

TEST(GearBookTest, SellFiveOnTopBuyFiveAtTheBottomAndShortLists) {
  GearBook book;
  book.sellPrices = {10.1, 10.2, 10.3};
  book.sellQuantities = {1, 2, 3};
  book.buyPrices = {10.0, 9.9, 9.8, 9.7, 9.6};
  book.buyQuantities = {5, 6, 7, 8, 9};
  book.preClosePrice = 10;
  book.decimalDigits = 2;
  const QList<GearRow> rows = book.rows(kNeutral, "zh_CN");
  ASSERT_EQ(rows.size(), 10);
  EXPECT_TRUE(rows.first().label.endsWith("5"));
  EXPECT_TRUE(rows.last().label.endsWith("5"));
  EXPECT_EQ(rows[sellRow(1)].price, "10.10");
  EXPECT_EQ(rows[sellRow(3)].price, "10.30");
  // The sell lists stop at three entries, so rows 1 and 0 have no data and must still exist,
  // filled with dashes.
  for (int level : {4, 5}) {
    EXPECT_EQ(rows[sellRow(level)].price, "--");
    EXPECT_EQ(rows[sellRow(level)].quantity, "--");
  }
  EXPECT_EQ(rows[buyRow(1)].price, "10.00");
  EXPECT_EQ(rows[buyRow(5)].price, "9.60");
}

TEST(GearBookTest, QuantitiesFollowTheLanguage) {
  GearBook book;
  book.buyPrices = {1};
  book.buyQuantities = {1234567};
  const QString chinese = book.rows(kNeutral, "zh_CN")[buyRow(1)].quantity;
  const QString english = book.rows(kNeutral, "en_US")[buyRow(1)].quantity;
  // 1234567 / 10000 = 123.4567 and 1234567 / 1000000 = 1.234567, each rounded to two decimals.
  EXPECT_EQ(chinese, QString::fromUtf8("123.46万"));
  EXPECT_EQ(english, "1.23 M");
}

TEST(QDStockGearMarketTest, FixedSizeAndSymmetricFreeSpace) {
  QDStockGearMarket view(GearBook{});
  EXPECT_EQ(view.size(), QSize(320, 270));
  const qreal above = view.rowTop(0) - QDStockGearMarket::kSeparator;
  const qreal below = 270 - (view.rowTop(9) + view.rowHeight());
  EXPECT_NEAR(above, below, 0.01);
  // Strictly greater: a gap must remain between sell 1 and buy 1.
  EXPECT_GT(view.rowTop(5), view.rowTop(4) + view.rowHeight());
}

// A quote goes into the rows the view already has: the texts match what a
// fresh book would show, and their storage is reused.
TEST(QDStockGearMarketTest, AQuoteUpdatesTheRowsInPlace) {
  GearBook book;
  book.sellPrices = {10.1, 10.2};
  book.sellQuantities = {100, 200};
  book.buyPrices = {10.0};
  book.buyQuantities = {1234567};
  book.preClosePrice = 10;
  book.decimalDigits = 2;
  QDStockGearMarket view(book);
  // Raw pointers, since a QString copy would share the buffer and force the view's next write to
  // detach into a new one. They are compared, never read through.
  const QChar* priceStorage = view.rows()[sellRow(1)].price.constData();
  const QChar* quantityStorage = view.rows()[buyRow(1)].quantity.constData();

  book.sellPrices = {9.95};
  book.sellQuantities = {0};
  book.buyPrices = {9.9, 9.8};
  book.buyQuantities = {50, 60};
  view.setBook(book);
  const QList<GearRow> fresh = book.rows(ThemeColors::current().textPrimary, Texts::localeName());
  for (int i = 0; i < GearBook::kRows; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view.rows()[i].label, fresh[i].label);
    EXPECT_EQ(view.rows()[i].price, fresh[i].price);
    EXPECT_EQ(view.rows()[i].quantity, fresh[i].quantity);
    EXPECT_EQ(view.rows()[i].priceColor, fresh[i].priceColor);
  }
  EXPECT_EQ(view.rows()[sellRow(1)].price, "9.95");
  EXPECT_EQ(view.rows()[sellRow(2)].price, "--") << "a level the new quote lacks is cleared";
  EXPECT_EQ(view.rows()[sellRow(1)].price.constData(), priceStorage);
  EXPECT_EQ(view.rows()[buyRow(1)].quantity.constData(), quantityStorage);
}

}  // namespace

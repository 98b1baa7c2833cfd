/*
 * Checks the five-level price book: how a book of figures becomes rows of text and colours, and
 * which rows hand their price on when tapped. Each test fills a Book, gives it to the view through
 * setBook and reads the rows back, or clicks a row and compares the recorded prices. Rows are
 * addressed by the helpers bid() and ask(), which turn a level into a row number.
 */
#include "pages/trade/pc/trade_stock/trade_widget/trade_shares_view.h"

#include "common/theme_colors.h"
#include "entry_widget_fixture.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"
#include "services/bean/market/stock_info.h"

#include <QTest>

#include <limits>

class TradeSharesViewTest : public EntryWidgetTest {
 protected:
  // Fills the view before it is shown. The window owns the view, so callers may use the pointer
  // until teardown but must not delete it.
  TradeSharesView* build(const TradeSharesView::Book& book) {
    auto* view = new TradeSharesView([this](const QString& price) { taps << price; }, window.get());
    view->setBook(book);
    showWindow();
    return view;
  }
  // A book with gaps on purpose: two bid levels, a second ask whose price is zero and has no
  // quantity, and a lower limit of zero. The previous close of 10.45 lies between the two bids and
  // equals the first ask, which covers all three colours.
  static TradeSharesView::Book twoBids() {
    TradeSharesView::Book book;
    book.bidPrices = {10.5, 10.4};
    book.bidQuantities = {150000, 1500};
    book.askPrices = {10.45, 0};
    book.askQuantities = {300};
    book.decimals = 3;
    book.preClose = 10.45;
    book.hasStock = true;
    book.limitUp = 11.495;
    book.limitDown = 0;
    return book;
  }
  // Asks stand above bids, with the best levels meeting in the middle. With five levels ask(5) is
  // row 0, ask(1) row 4, bid(1) row 5 and bid(5) row 9.
  static int bid(int level) { return GearBook::kLevels + level - 1; }
  static int ask(int level) { return GearBook::kLevels - level; }
  void tap(TradeSharesView* view, int row) { QTest::mouseClick(view, Qt::LeftButton, {}, view->rowRect(row).center()); }

  QStringList taps;
};

TEST_F(TradeSharesViewTest, LevelsShowPricesColouredAgainstThePreviousClose) {
  TradeSharesView* view = build(twoBids());
  const QColor neutral = ThemeColors::current().textPrimary;
  struct Case {
    int row;
    const char* label;
    const char* price;
    QColor color;
    const char* quantity;
  };
  const Case cases[] = {
      {bid(1), "买1", "10.500", QColor::fromRgba(FixedColors::kRise), "15.00万"},
      {bid(2), "买2", "10.400", QColor::fromRgba(FixedColors::kFall), "1,500"},
      {bid(3), "买3", "--", neutral, "--"},
      {bid(5), "买5", "--", neutral, "--"},
      {ask(1), "卖1", "10.450", neutral, "300"},  // equal to the previous close
      {ask(2), "卖2", "--", neutral, "--"},       // a zero price is no level
      {ask(5), "卖5", "--", neutral, "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const GearRow& row = view->rows()[size_t(c.row)];
    EXPECT_EQ(row.label, QString::fromUtf8(c.label));
    EXPECT_EQ(row.price, QString::fromUtf8(c.price));
    EXPECT_EQ(row.quantity, QString::fromUtf8(c.quantity));
    // A dash has no number to compare with the previous close, so the colour is checked for priced
    // rows alone.
    if (row.price != QLatin1String("--")) {
      EXPECT_EQ(view->getColor(row.price.toDouble()), c.color);
    }
  }
  EXPECT_EQ(view->limitUpText(), QStringLiteral("11.495"));
  // A limit of zero counts as absent, just like a zero price.
  EXPECT_EQ(view->limitDownText(), QStringLiteral("--"));
  EXPECT_EQ(view->width(), EntryMetrics::kBookWidth);
  // QRect::bottom() is top + height - 1, so 1 is added before the divider's height.
  EXPECT_EQ(view->rowRect(bid(1)).top(), view->rowRect(ask(1)).bottom() + 1 + EntryMetrics::kBookDivider);
  look(view, QStringLiteral("book"));
}

TEST_F(TradeSharesViewTest, ATapHandsAPresentLevelsPriceAndIgnoresEmptyOnes) {
  TradeSharesView* view = build(twoBids());
  tap(view, bid(1));
  tap(view, bid(3));
  tap(view, ask(2));
  tap(view, ask(1));
  tap(view, TradeSharesView::kLimitRow);
  // The tap hands over the text as displayed, with its three decimals. The two empty levels and
  // the limit row add nothing.
  EXPECT_EQ(taps, QStringList({"10.500", "10.450"}));
}

TEST_F(TradeSharesViewTest, QuantitiesFollowTheLanguage) {
  // Replaces the Chinese set by the fixture, and does so before the view exists so that its texts
  // are made in English.
  Texts::setLocale(QStringLiteral("en_US"));
  TradeSharesView* view = build(twoBids());
  EXPECT_EQ(view->rows()[size_t(bid(1))].label, QStringLiteral("Buy1"));
  // The Chinese form shortens 150000 to 15.00万; that unit must not appear here, while the plain
  // 1,500 is the same in both languages.
  EXPECT_FALSE(view->rows()[size_t(bid(1))].quantity.contains(QStringLiteral("万")));
  EXPECT_EQ(view->rows()[size_t(bid(2))].quantity, QStringLiteral("1,500"));
  look(view, QStringLiteral("book-en"));
}

TEST_F(TradeSharesViewTest, AFreshOrMissingSecurityAndNonFiniteFiguresShowDashes) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  StockInfo fresh(QStringLiteral("00700"), 1, QStringLiteral("00700_XHKG"), QStringLiteral("103"), QStringLiteral("N"),
                  1);
  // Starts from a valid book, so the dashes come from the infinite and NaN figures and not from a
  // missing stock.
  TradeSharesView::Book broken = twoBids();
  broken.bidPrices = {inf, nan};
  broken.bidQuantities = {nan, inf};
  broken.limitUp = inf;
  broken.limitDown = nan;
  const struct {
    const char* name;
    TradeSharesView::Book book;
  } cases[] = {
      {"no security", TradeSharesView::Book::of(nullptr, 3)},
      {"fresh security", TradeSharesView::Book::of(&fresh, 3)},
      {"non-finite figures", broken},
  };
  // The same view takes each book in turn, which also shows that setBook leaves nothing of the
  // previous one in these rows.
  TradeSharesView* view = build(TradeSharesView::Book());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view->setBook(c.book);
    for (int row = bid(1); row <= bid(5); ++row) {
      EXPECT_EQ(view->rows()[size_t(row)].price, QStringLiteral("--"));
      EXPECT_EQ(view->rows()[size_t(row)].quantity, QStringLiteral("--"));
    }
    EXPECT_EQ(view->limitUpText(), QStringLiteral("--"));
    EXPECT_EQ(view->limitDownText(), QStringLiteral("--"));
    // A level shown as a dash must not report a price, whatever figure lies behind it.
    tap(view, bid(1));
  }
  EXPECT_TRUE(taps.isEmpty());
}

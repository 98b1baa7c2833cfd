/*
 * Checks the text, colours and labels of a candle's information rows, and the box that shows them.
 * Most cases call the static buildRows with a candle, a decimal count, a previous close and a
 * style, and need no widget. The last case goes through setCandle and renders the view into an
 * image. The language switch is shared by the whole process, so the label case puts back what it
 * found.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "kline_chart/pc/candle_info_view.h"
#include "kline_chart/pc/chart_style.h"
#include "utils/translation/texts.h"

namespace {

const ChartStyle& infoStyle() { return ChartStyle::forTheme(true); }

// The arguments run open, close, high, low, in the order of the rows, and not in the usual open,
// high, low, close.
KLineInfo candle(double open, double close, double high, double low) {
  KLineInfo k;
  k.open = open;
  k.close = close;
  k.high = high;
  k.low = low;
  return k;
}

struct ExpectedRow {
  QString value;
  QColor color;
};

void expectRows(const QList<CandleInfoView::Row>& rows, const QList<ExpectedRow>& expected) {
  // ASSERT leaves this helper alone, before the loop could index past the shorter list; the
  // calling test goes on with its next case.
  ASSERT_EQ(rows.size(), expected.size());
  for (int i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].label.toStdString());
    EXPECT_EQ(rows[i].value, expected[i].value);
    EXPECT_EQ(rows[i].valueColor, expected[i].color);
  }
}

}  // namespace

// Each price is compared with the previous close, not with the open: 10.20 is above 10.00 and
// rises, 9.50 is below and falls. The change is 9.50 - 10.00 = -0.50, or -5.00% of 10.00. With a
// previous close of 0 the change keeps two decimals although three are asked for.
TEST(CandleInfoViewTest, ValuesAreColouredAgainstThePreviousClose) {
  const ChartStyle& s = infoStyle();
  expectRows(CandleInfoView::buildRows(candle(10.20, 9.50, 10.30, 9.40), 2, 10.00, s), {{"10.20", s.rise},
                                                                                        {"9.50", s.fall},
                                                                                        {"10.30", s.rise},
                                                                                        {"9.40", s.fall},
                                                                                        {"-0.50", s.fall},
                                                                                        {"-5.00%", s.fall}});
  // The oldest candle: no previous close.
  expectRows(CandleInfoView::buildRows(candle(10.20, 9.50, 10.30, 9.40), 3, 0, s), {{"10.200", s.flat},
                                                                                    {"9.500", s.flat},
                                                                                    {"10.300", s.flat},
                                                                                    {"9.400", s.flat},
                                                                                    {"0.00", s.text},
                                                                                    {"0.00%", s.text}});
  // Unchanged: equal values in the text colour, not the flat colour.
  expectRows(CandleInfoView::buildRows(candle(10, 10, 10.5, 9.5), 3, 10, s), {{"10.000", s.text},
                                                                              {"10.000", s.text},
                                                                              {"10.500", s.rise},
                                                                              {"9.500", s.fall},
                                                                              {"0.000", s.text},
                                                                              {"0.00%", s.text}});
  // A gain carries a plus sign: 12.625 - 12.5 = +0.125, and 0.125 / 12.5 = +1.00%.
  expectRows(CandleInfoView::buildRows(candle(12.5, 12.625, 12.7, 12.4), 3, 12.5, s), {{"12.500", s.text},
                                                                                       {"12.625", s.rise},
                                                                                       {"12.700", s.rise},
                                                                                       {"12.400", s.fall},
                                                                                       {"+0.125", s.rise},
                                                                                       {"+1.00%", s.rise}});
}

TEST(CandleInfoViewTest, LabelsAreTranslatedWithAFullWidthColon) {
  const QString stored = Texts::localeName();
  Texts::setLocale(QStringLiteral("en_US"));
  // The rows hold finished text, so this list keeps its English labels after the locale changes
  // below.
  const QList<CandleInfoView::Row> english = CandleInfoView::buildRows(candle(1, 2, 3, 0.5), 2, 1, infoStyle());
  Texts::setLocale(QStringLiteral("zh_CN"));
  const QList<CandleInfoView::Row> chinese = CandleInfoView::buildRows(candle(1, 2, 3, 0.5), 2, 1, infoStyle());
  // An empty name means that no locale was stored, which is restored by clearing and not by
  // setting an empty name.
  if (stored.isEmpty()) {
    Texts::clearLocale();
  } else {
    Texts::setLocale(stored);
  }
  EXPECT_EQ(english[0].label, QStringLiteral("Open："));
  EXPECT_EQ(english[5].label, QStringLiteral("Chg%："));
  const QStringList keys{"开盘：", "收盘：", "最高：", "最低：", "涨跌：", "涨跌幅："};
  for (int i = 0; i < keys.size(); ++i) EXPECT_EQ(chinese[i].label, keys[i]);
}

TEST(CandleInfoViewTest, AbsentCandleGivesTheEmptyBox) {
  CandleInfoView view;
  view.setCandle(candle(1, 2, 3, 0.5), 2, 1, infoStyle());
  EXPECT_EQ(view.rows().size(), 6);
  // The same view is used again, so rows left over from the first candle would show here.
  view.setCandle(std::nullopt, 2, 1, infoStyle());
  EXPECT_TRUE(view.rows().isEmpty());
  EXPECT_EQ(view.size(), QSize(112, 134));
  // The pixels of a new QImage are uninitialised, so the view has to paint the whole box itself.
  // The point read below, (56, 67), is the centre of 112 x 134.
  QImage image(view.size(), QImage::Format_ARGB32);
  view.render(&image);
  EXPECT_EQ(image.pixelColor(56, 67), infoStyle().infoBackground) << "an empty box in the background colour";
}

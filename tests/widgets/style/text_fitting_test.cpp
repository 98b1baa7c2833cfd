#include "widgets/style/text_fitting.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QFont pixelFont(int px) {
  QFont font;
  font.setPixelSize(px);
  return font;
}

}  // namespace

// A text too wide for its box shrinks, but never below the smallest size (nor
// a font already smaller than it); at the size chosen it fits where any does.
TEST(TextFittingTest, ShrinksToFitButNotBelowTheSmallestSize) {
  // The room each text is given: the width it takes at `fitsAtPx`, less `short_`.
  const struct {
    const char* text;
    int px;
    int fitsAtPx;
    qreal short_;
    int expected;
  } cases[] = {
      {"价格", 14, 14, 0, 14},
      {"Start/End time", 14, 13, 0, 13},
      {"Start/End time", 14, 12, 1, TextFitting::kSmallestPx},
      {"Exercisable Notional Amount", 14, 12, 40, TextFitting::kSmallestPx},
      {"Held", 10, 10, 20, 10},  // a design size below the smallest stays as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    const qreal width = std::ceil(QFontMetricsF(pixelFont(c.fitsAtPx)).horizontalAdvance(text)) - c.short_;
    const QFont fitted = TextFitting::shrunk(pixelFont(c.px), text, width);
    EXPECT_EQ(fitted.pixelSize(), c.expected);
    if (fitted.pixelSize() > TextFitting::kSmallestPx) {
      EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(text), width);
    }
  }
}

// A label beside a field keeps the gap clear, shrinks to fit, and where even
// the smallest size is too wide it is cut with "…" and shows whole on hover.
TEST(TextFittingTest, ALabelKeepsItsGapAndIsCutWholeOnHoverBelowTheSmallestSize) {
  QWidget window;
  auto* label = new QLabel(&window);
  label->setFixedWidth(80);
  window.show();
  const QString fits = QStringLiteral("Price");
  TextFitting::setLabel(label, fits, pixelFont(14), 80);
  EXPECT_EQ(label->text(), fits);
  EXPECT_EQ(label->font().pixelSize(), 14);
  EXPECT_EQ(label->contentsRect().width(), 80 - TextFitting::kLabelGap);

  const QString longText = QStringLiteral("Exercisable Notional Amount");
  TextFitting::setLabel(label, longText, pixelFont(14), 80);
  EXPECT_EQ(label->font().pixelSize(), TextFitting::kSmallestPx);
  EXPECT_TRUE(label->text().endsWith(u'…'));
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), 80 - TextFitting::kLabelGap);
  EXPECT_EQ(label->toolTip(), longText);

  // Set again to a text that fits: whole, and no tooltip left over.
  TextFitting::setLabel(label, fits, pixelFont(14), 80);
  EXPECT_EQ(label->text(), fits);
  EXPECT_TRUE(label->toolTip().isEmpty());
}

// A label that may take more lines stays whole on one line where it fits,
// wraps within its height where that keeps it larger than one line would,
// and is cut with "…", whole on hover, where neither fits at the smallest
// size (a word longer than the width cannot wrap).
TEST(TextFittingTest, AWrappingLabelTakesMoreLinesBeforeItShrinksFurther) {
  const struct {
    const char* text;
    int width;
    int height;
    bool wraps;
    bool cut;
  } cases[] = {
      {"Price", 80, 30, false, false},
      {"Exercisable Notional Amount", 150, 40, true, false},
      {"Supercalifragilisticexpialidocious", 80, 40, false, true},
  };
  QWidget window;
  window.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    auto* label = new QLabel(&window);
    label->setFixedSize(c.width, c.height);
    TextFitting::setWrappingLabel(label, text, pixelFont(14), c.width, c.height);
    const int room = c.width - TextFitting::kLabelGap;
    EXPECT_EQ(label->contentsRect().width(), room);
    EXPECT_EQ(label->wordWrap(), c.wraps);
    EXPECT_GE(label->font().pixelSize(), TextFitting::shrunk(pixelFont(14), text, room).pixelSize());
    if (c.cut) {
      EXPECT_EQ(label->font().pixelSize(), TextFitting::kSmallestPx);
      EXPECT_TRUE(label->text().endsWith(u'…'));
      EXPECT_EQ(label->toolTip(), text);
    } else if (c.wraps) {
      EXPECT_GT(label->font().pixelSize(), TextFitting::shrunk(pixelFont(14), text, room).pixelSize());
      EXPECT_LE(label->heightForWidth(c.width), c.height);
      EXPECT_EQ(label->text(), text);
    } else {
      EXPECT_EQ(label->font().pixelSize(), 14);
      EXPECT_EQ(label->text(), text);
    }
  }
}

// A line kept for a view that paints it is worked out again when any of what
// decides it changes: after each step it is what a fresh fitting gives.
TEST(TextFittingTest, AFittedLineFollowsItsTextFontAndWidth) {
  const QString wide = QStringLiteral("Apply for a change");
  const int room = int(std::ceil(QFontMetricsF(pixelFont(13)).horizontalAdvance(wide)));
  const struct {
    const char* what;
    QString text;
    int px;
    int width;
  } steps[] = {
      {"fits at its size", wide, 13, room},
      {"a smaller font keeps its size", wide, 12, room},
      {"a narrower box cuts", wide, 12, room / 2},
      {"a wider box takes it whole", wide, 12, room * 2},
      {"another text of the same length", QStringLiteral("iiiiiiiiiiiiiiiiii"), 12, room * 2},
  };
  TextFitting::FittedLine fitted;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const TextFitting::Line& line = fitted.of(pixelFont(step.px), step.text, step.width);
    const TextFitting::Line fresh = TextFitting::line(pixelFont(step.px), step.text, step.width);
    EXPECT_EQ(line.font.pixelSize(), fresh.font.pixelSize());
    EXPECT_EQ(line.shown, fresh.shown);
    EXPECT_EQ(line.cut, fresh.cut);
  }
}

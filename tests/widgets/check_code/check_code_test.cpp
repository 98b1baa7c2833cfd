/*
 * Covers the check code from its making to its drawing: the generator's alphabet and entry
 * comparison, the random layout of characters and dots, the painter that puts a layout on an
 * image, and the size of the finished view. Layout checks work on ranges and recomputed positions
 * because the values differ from run to run. Painter checks use a layout filled by hand, so the
 * pixels to look at are known.
 */
#include "widgets/check_code/check_code_generator.h"
#include "widgets/check_code/jw_check_code.h"
#include "widgets/check_code/jw_check_code_painter.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

TEST(CheckCodeGeneratorTest, CodesAreFourCharactersOfLettersAndDigitsBelowNine) {
  const QRegularExpression shape("^[a-z0-8]{4}$");
  // 10,000 codes give 40,000 characters, over 1,100 for each of the 35 if drawn evenly, so a
  // missing one means it cannot be drawn.
  QSet<QChar> seen;
  for (int i = 0; i < 10000; ++i) {
    const QString code = CheckCodeGenerator::generate();
    // ASSERT stops at the first bad code instead of reporting thousands.
    ASSERT_TRUE(shape.match(code).hasMatch()) << code.toStdString();
    for (QChar c : code) seen.insert(c);
  }
  // Every one of the 35 characters turns up in that many codes.
  EXPECT_EQ(seen.size(), 26 + 9);
}

TEST(CheckCodeGeneratorTest, EntryIsLowerCasedButNotTrimmed) {
  struct Case {
    const char* entry;
    bool accepted;
  };
  const Case cases[] = {{"ab3x", true},   {"AB3X", true}, {"Ab3x", true}, {" ab3x", false},
                        {"ab3x ", false}, {"ab3", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(CheckCodeGenerator::matches(c.entry, "ab3x"), c.accepted) << c.entry;
}

TEST(JWCheckCodeLayoutTest, DrawsWithinTheStatedRanges) {
  // Fonts and dots are drawn at random, so a single layout would say little about the limits.
  for (int round = 0; round < 200; ++round) {
    const JWCheckCodeLayout layout = JWCheckCodeLayout::build("ab12", 5, 58, 28);
    ASSERT_EQ(layout.painterData.size(), 4);
    ASSERT_EQ(layout.dotData.size(), 5);
    qreal expectedX = 0;
    for (const auto& character : layout.painterData) {
      EXPECT_EQ(character.font.weight() % 100, 0);
      EXPECT_GE(character.font.pixelSize(), 16);
      EXPECT_LE(character.font.pixelSize(), 20);
      EXPECT_EQ(character.color, QColor::fromRgba(0xFF5B360A));
      EXPECT_GE(character.y, 0);
      EXPECT_DOUBLE_EQ(character.x, expectedX);
      // Each character starts 3 after the end of the one before, so after the loop expectedX holds
      // one gap too many.
      expectedX += QFontMetricsF(character.font).horizontalAdvance(character.text) + 3;
    }
    // The run itself is expectedX - 3 wide. With expectedX 50 it is 47, fits, and starts at (58 -
    // 50) / 2 = 4; a run of 64 would be scaled by 58 / 64.
    if (expectedX - 3 <= 58) {
      EXPECT_DOUBLE_EQ(layout.offsetX, (58 - expectedX) / 2);
      EXPECT_DOUBLE_EQ(layout.scaleX, 1);
    } else {  // a heavy draw wider than the box is narrowed into it
      EXPECT_DOUBLE_EQ(layout.offsetX, 0);
      EXPECT_DOUBLE_EQ(layout.scaleX, 58 / (expectedX - 3));
    }
    for (const auto& dot : layout.dotData) {
      // With a diameter of at most 5, a dot at 52, 22 ends at 57, 27 and stays inside the 58 x 28
      // area.
      EXPECT_LE(dot.x, 52);
      EXPECT_LE(dot.y, 22);
      EXPECT_LE(dot.dotWidth, 5);
      EXPECT_EQ(dot.color.alpha(), 255);
      EXPECT_LE(qMax(dot.color.red(), qMax(dot.color.green(), dot.color.blue())), 254);
    }
  }
}

// A run wider than the area is narrowed into it: no first or last letter is cut.
TEST(JWCheckCodeLayoutTest, AWideRunIsNarrowedIntoTheArea) {
  const JWCheckCodeLayout layout = JWCheckCodeLayout::build("wwww", 0, 20, 28);
  EXPECT_EQ(layout.offsetX, 0);
  EXPECT_LT(layout.scaleX, 1);
  const JWCheckCodeLayout::Character& last = layout.painterData.last();
  // Positions in the layout are unscaled, so the right edge must be multiplied by scaleX before it
  // is compared with the area.
  const qreal right = last.x + QFontMetricsF(last.font).horizontalAdvance(last.text);
  EXPECT_NEAR(right * layout.scaleX, 20, 0.01);
}

QImage render(const JWCheckCodeLayout& layout) {
  QImage image(58, 28, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  JWCheckCodePainter(layout).paint(painter);
  return image;
}

// Relies on render starting from a transparent image: any alpha above 0 was painted.
bool blank(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

TEST(JWCheckCodePainterTest, DotsAreNotShiftedAndZeroDiameterDrawsNothing) {
  JWCheckCodeLayout layout;
  // The offset belongs to the characters. A dot at 10 with diameter 5 covers 10 to 15, so pixel 12
  // is painted; had it been shifted by 30, pixel 42 would be.
  layout.offsetX = 30;
  layout.dotData.append({10, 10, 0, Qt::red});
  EXPECT_TRUE(blank(render(layout)));

  layout.dotData[0].dotWidth = 5;
  const QImage drawn = render(layout);
  EXPECT_NE(qAlpha(drawn.pixel(12, 12)), 0);
  EXPECT_EQ(qAlpha(drawn.pixel(42, 12)), 0);
}

TEST(JWCheckCodeTest, ViewIsAtLeastAsWideAsARunOfHeavyEights) {
  JWCheckCode view("ab12");
  QFont widest;
  widest.setPixelSize(25);
  widest.setWeight(QFont::Black);
  // Measured with the font of the machine running the test, so the expected width is computed, not
  // written down.
  const int run = qCeil(QFontMetricsF(widest).horizontalAdvance("8888"));
  EXPECT_EQ(view.width(), qMax(58, run));
  EXPECT_EQ(view.height(), 28);
}

}  // namespace

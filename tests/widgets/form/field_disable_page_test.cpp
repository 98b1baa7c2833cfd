/*
 * Builds a read-only form row from fixed options, then checks its geometry and, by rendering it to
 * an image, whether its border is drawn.
 */
#include "widgets/form/field_disable_page.h"
#include "widgets/widget_test_window.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

FieldDisableOptions disabledRow(bool border) {
  FieldDisableOptions o;
  o.title = QStringLiteral("邮箱");
  o.value = QStringLiteral("d**o@seldra.local");
  o.titleWidth = 58;
  o.fieldWidth = 240;
  o.height = 28;
  o.showBorder = border;
  o.titleColor = Qt::gray;
  o.valueColor = Qt::black;
  o.borderColor = Qt::red;
  return o;
}

TEST(FieldDisablePageTest, LaysOutGapLabelAndBoxAndDrawsTheBorderOnlyWhenAsked) {
  for (bool border : {true, false}) {
    FieldDisablePage row(disabledRow(border));
    EXPECT_EQ(row.size(), QSize(20 + 58 + 240, 28));
    // The box starts after the 20 gap and the 58 title: 20 + 58 = 78.
    EXPECT_EQ(row.boxRect(), QRect(78, 0, 240, 28));
    EXPECT_TRUE(row.testAttribute(Qt::WA_TransparentForMouseEvents)) << "it reacts to nothing";
    QImage image(row.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled first.
    image.fill(Qt::white);
    row.render(&image);
    // The middle of the box's left edge.
    const QColor edge = image.pixelColor(78, 14);
    // White also has a high red value; the low green is what tells the border from the background.
    EXPECT_EQ(edge.red() > 200 && edge.green() < 100, border) << border;
  }
}

}  // namespace

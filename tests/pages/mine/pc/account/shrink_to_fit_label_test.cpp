#include "pages/mine/pc/account/shrink_to_fit_label.h"

#include "pages/mine/pc/mine_widgets.h"
#include "widgets/style/text_fitting.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

int advanceAt(int pixels, const QString& text) {
  return QFontMetrics(MineWidgets::pixelFont(pixels)).horizontalAdvance(text);
}

}  // namespace

// Each text gets the size that fits it in the width it has, whatever came
// before: a wider text of the same length after a narrow one (a size kept per
// width and text length drew it at the narrow one's size, past its box), the
// narrow one again, and one too wide even at the smallest size, cut with "…"
// and whole on hover.
TEST(ShrinkToFitLabelTest, EachTextGetsTheSizeThatFitsItInItsWidth) {
  const QString narrow = QStringLiteral("iiiiiiii");
  const QString wide = QStringLiteral("WWWWWWWW");
  const QString tooWide = wide.repeated(3);
  QWidget window;
  auto* label = new ShrinkToFitLabel(16, &window);
  // Room for the wide text a size or two below the largest.
  label->setFixedWidth(advanceAt(14, wide));
  window.show();
  const struct {
    QString text;
    bool fitsAtLargest;
    bool cut;
  } steps[] = {{narrow, true, false}, {wide, false, false}, {narrow, true, false}, {tooWide, false, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text.toStdString());
    label->setText(step.text);
    const int pixels = label->fittedPixels();
    EXPECT_EQ(pixels == 16, step.fitsAtLargest);
    EXPECT_LE(advanceAt(pixels, label->shownText()), label->width());
    if (step.cut) {
      EXPECT_EQ(pixels, TextFitting::kSmallestPx);
      EXPECT_TRUE(label->shownText().endsWith(u'…'));
      EXPECT_EQ(label->toolTip(), step.text);
    } else {
      EXPECT_EQ(label->shownText(), step.text);
      EXPECT_TRUE(label->toolTip().isEmpty());
    }
  }
}

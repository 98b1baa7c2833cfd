/*
 * Checks the button's fixed height, and that a frame is drawn only when asked for, with a default
 * colour when none is given.
 */
#include "widgets/controls/ruvo_button_page.h"
#include "common/qd_app_color_config.h"

#include <gtest/gtest.h>

namespace {

TEST(RuvoButtonPageTest, SizeAndDefaultFrameColour) {
  RuvoButtonPage::Look look;
  look.text = "撤单";
  look.width = 60;
  look.backgroundColor = Qt::gray;
  look.textColor = Qt::white;
  RuvoButtonPage plain(look);
  EXPECT_EQ(plain.size(), QSize(60, 26));
  // No frame was asked for, yet the colour is already filled in.
  EXPECT_EQ(plain.borderColor(), QDAppColorConfig().BG_COLOR6);
  EXPECT_FALSE(plain.styleSheet().contains("solid"));

  look.hasBorder = true;
  look.borderColor = QColor(Qt::red);
  RuvoButtonPage framed(look);
  EXPECT_EQ(framed.borderColor(), QColor(Qt::red));
  EXPECT_TRUE(framed.styleSheet().contains("solid"));
}

}  // namespace

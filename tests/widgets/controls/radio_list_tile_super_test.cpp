/*
 * Checks that a radio row reports its value only when another row is the chosen one, and that the
 * radio sits at the side asked for.
 */
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/widget_test_window.h"

#include <gtest/gtest.h>

namespace {

TEST(RadioListTileSuperTest, TapChoosesOnlyAnotherRow) {
  QList<QVariant> chosen;
  auto record = [&](const QVariant& value) { chosen << value; };
  // The first argument is the row's own value, the second the chosen one; here they are equal.
  RadioListTileSuper current(QString("zh_CN"), QString("zh_CN"), "简体中文", Qt::white, record);
  RadioListTileSuper other(QString("en_US"), QString("zh_CN"), "English", Qt::white, record);
  current.resize(200, 32);
  other.resize(200, 32);
  current.show();
  other.show();
  tap(&current);
  tap(&other, QPoint(150, 16));  // on the title, away from the radio
  EXPECT_EQ(chosen, (QList<QVariant>{QString("en_US")}));
  EXPECT_TRUE(current.isChosen());
  // Still false after its tap: the row only reports, and does not choose itself.
  EXPECT_FALSE(other.isChosen());
}

TEST(RadioListTileSuperTest, RadioAtTheStartUnlessTrailing) {
  RadioListTileSuper leading(1, 2, "a", Qt::white, {});
  RadioListTileSuper trailing(1, 2, "a", Qt::white, {}, RadioListTileSuper::ControlAffinity::Trailing);
  leading.resize(200, 32);
  trailing.resize(200, 32);
  EXPECT_EQ(leading.radioRect().left(), 0);
  EXPECT_EQ(trailing.radioRect().right() + 1, 200);
}

}  // namespace

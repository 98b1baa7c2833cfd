/*
 * Checks that the box keeps its fixed size, holds a picture only while its code is non-empty, and
 * calls back on a tap in either state.
 */
#include "widgets/check_code/check_code_box.h"
#include "widgets/check_code/jw_check_code.h"
#include "widgets/widget_test_window.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckCodeBoxTest, ShowsThePictureOnlyWhileThereIsACodeAndAlwaysAsksOnTap) {
  auto window = makeTestWindow();
  int asks = 0;
  auto* box = new CheckCodeBox([&asks] { ++asks; }, window.get());
  box->show();
  EXPECT_EQ(box->size(), QSize(58, 28));
  EXPECT_EQ(box->picture(), nullptr);
  tap(box);
  EXPECT_EQ(asks, 1);

  box->setCode("a7k3");
  ASSERT_NE(box->picture(), nullptr);
  tap(box);  // the picture lets the tap through to the box
  // Exactly 2, so setCode has not asked by itself.
  EXPECT_EQ(asks, 2);

  box->setCode("");
  EXPECT_EQ(box->picture(), nullptr);
}

}  // namespace

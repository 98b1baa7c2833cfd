#include "widgets/controls/wrapping_row.h"
#include "widgets/widget_test_window.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

constexpr int kLine = 50;

QWidget* part(int leastWidth, QWidget* parent) {
  auto* made = new QWidget(parent);
  made->setMinimumWidth(leastWidth);
  return made;
}

// A window of `width` holding a row of a 300-wide part and a 200-wide one
// (which takes the room left) on top.
struct RowWindow {
  explicit RowWindow(int width) : window(makeTestWindow(width, 400)) {
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    row = new WrappingRow(kLine, window.get());
    first = part(300, row);
    second = part(200, row);
    row->addWidget(first);
    row->addWidget(second, 1);
    column->addWidget(row);
    column->addStretch(1);
    drainEvents();
  }

  std::unique_ptr<QWidget> window;
  WrappingRow* row;
  QWidget* first;
  QWidget* second;
};

// The parts lie side by side while the row has room for them, one under the
// other (each line kLine high) once it has not, and side by side again once
// it has; the row never asks for more than its widest part, so that a page
// holding it scrolls down, not sideways.
TEST(WrappingRowTest, PartsWrapOnlyWhereTheRowIsNarrowerThanTheirSum) {
  RowWindow shown(600);
  auto& [window, row, first, second] = shown;
  EXPECT_EQ(row->minimumSizeHint().width(), 300);

  struct Case {
    int width;
    bool wrapped;
  };
  for (const Case c : {Case{600, false}, Case{450, true}, Case{500, false}, Case{499, true}, Case{1000, false}}) {
    window->resize(c.width, 400);
    drainEvents();
    EXPECT_EQ(row->wrapped(), c.wrapped) << c.width;
    EXPECT_EQ(row->height(), c.wrapped ? 2 * kLine : kLine) << c.width;
    const QRect beside(first->width(), 0, c.width - first->width(), kLine);
    const QRect under(0, kLine, c.width, kLine);
    EXPECT_EQ(second->geometry(), c.wrapped ? under : beside) << c.width;
    EXPECT_LE(first->geometry().right(), c.width - 1) << c.width;
  }
}

// A part hidden (or shown) while the width stays is placed at once: the
// row with one part left takes one line.
TEST(WrappingRowTest, APartHiddenLeavesOneLine) {
  RowWindow shown(400);
  auto& [window, row, first, second] = shown;
  ASSERT_TRUE(row->wrapped());
  second->hide();
  drainEvents();
  EXPECT_FALSE(row->wrapped());
  EXPECT_EQ(row->height(), kLine);
  second->show();
  drainEvents();
  EXPECT_TRUE(row->wrapped());
  EXPECT_EQ(row->height(), 2 * kLine);
}

}  // namespace

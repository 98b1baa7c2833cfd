/*
 * Checks the grips along a window's edges, first as pure geometry and then on a live window. The
 * first test feeds start rectangles, edge sets and mouse deltas to the resize calculation and
 * compares the results. The second compares each grip's place with the edges it reports, then
 * drags the right one with simulated mouse events and reads the window's new geometry.
 */
#include "pages/main/window_edge_grips.h"

#include "support/event_loop_wait.h"

#include <gtest/gtest.h>
#include <QTest>

#include <memory>

namespace {

TEST(WindowEdgeGripTest, ResizingKeepsTheOppositeEdgesAndTheMinimum) {
  const QRect start(100, 50, 800, 600);  // right 899, bottom 649
  const QSize minimum(600, 400);
  struct Case {
    const char* name;
    Qt::Edges edges;
    QPoint delta;
    QRect expected;
  };
  // Each delta has movement across the edge that must be ignored, or runs past the minimum. Left
  // by 500 would leave a width of 300, so the width stops at 600 and the left edge at 900 - 600 =
  // 300; the right edge stays at 899.
  const QList<Case> cases{
      {"right wider", Qt::RightEdge, {40, 7}, QRect(100, 50, 840, 600)},
      {"left wider", Qt::LeftEdge, {-30, 9}, QRect(70, 50, 830, 600)},
      {"top taller", Qt::TopEdge, {5, -20}, QRect(100, 30, 800, 620)},
      {"bottom shorter", Qt::BottomEdge, {0, -100}, QRect(100, 50, 800, 500)},
      {"corner both ways", Qt::BottomEdge | Qt::RightEdge, {10, 20}, QRect(100, 50, 810, 620)},
      {"left stops at the minimum", Qt::LeftEdge, {500, 0}, QRect(300, 50, 600, 600)},
      {"top-left stops at the minimum", Qt::TopEdge | Qt::LeftEdge, {900, 900}, QRect(300, 250, 600, 400)},
      {"right stops at the minimum", Qt::RightEdge, {-700, 0}, QRect(100, 50, 600, 600)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WindowEdgeGrip::resized(start, c.edges, c.delta, minimum), c.expected);
  }
}

TEST(WindowEdgeGripTest, GripsLineTheEdgesAndDragResizesTheWindow) {
  auto window = std::make_unique<QWidget>();
  window->setMinimumSize(300, 200);
  window->setGeometry(100, 100, 640, 480);
  auto* content = new QWidget(window.get());
  content->setGeometry(0, 0, 640, 480);
  // Locals are destroyed in reverse order, so this object goes before the window that owns
  // content.
  WindowEdgeGrips grips(content);
  window->show();
  drainEvents();

  ASSERT_EQ(grips.grips().size(), 8);
  // A corner grip reports two edges and must pass both checks. QRect's right and bottom are
  // inclusive, hence 639 and 479 for 640 by 480.
  for (WindowEdgeGrip* g : grips.grips()) {
    const QRect r = g->geometry();
    const Qt::Edges e = g->edges();
    if (e & Qt::LeftEdge) {
      EXPECT_EQ(r.left(), 0);
    }
    if (e & Qt::RightEdge) {
      EXPECT_EQ(r.right(), 639);
    }
    if (e & Qt::TopEdge) {
      EXPECT_EQ(r.top(), 0);
    }
    if (e & Qt::BottomEdge) {
      EXPECT_EQ(r.bottom(), 479);
    }
    EXPECT_TRUE(g->isVisible());
  }

  // A drag on the right edge: the window system resizes, or the window follows the mouse.
  WindowEdgeGrip* right = nullptr;
  for (WindowEdgeGrip* g : grips.grips())
    if (g->edges() == Qt::RightEdge) right = g;
  ASSERT_NE(right, nullptr);
  const QRect before = window->geometry();
  QList<Qt::Edges> started;
  QObject::connect(right, &WindowEdgeGrip::resizeStarted, [&started](Qt::Edges e) { started << e; });
  const QPoint at(2, 100);
  QTest::mousePress(right, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseMove(right, at + QPoint(60, 0));
  QTest::mouseRelease(right, Qt::LeftButton, Qt::NoModifier, at + QPoint(60, 0));
  EXPECT_EQ(started, QList<Qt::Edges>{Qt::RightEdge});
  EXPECT_TRUE(window->width() == before.width() || window->width() == before.width() + 60) << window->width();
  EXPECT_EQ(window->geometry().left(), before.left());
}

}  // namespace

/*
 * Runs a table of cases, each on a fresh 200 x 150 window that is built, laid out, marked or not,
 * moved by the case and then inspected. What the inspection reports must match the case's expected
 * findings in number, order and beginning; an empty list means that nothing may be reported.
 */
#include "gallery/start_check.h"
#include "support/event_loop_wait.h"
#include "widgets/widget_test_window.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

// The gallery's check that a page opened into a window shows from its start,
// on a small window: a scroll area over a tall page and a strip of its own.
namespace {

struct Case {
  const char* name;
  bool marked;
  std::function<void(QScrollArea* area, QScrollBar* strip)> move;
  // Each entry is only the beginning of a finding, so a range whose end comes from the layout is
  // left open ("40 of 0.."), while the strip's is given whole.
  QStringList found;  // the findings' paths and texts
};

TEST(StartCheckTest, AMarkedWindowShowsEveryShownViewAtItsStart) {
  const Case cases[] = {
      {"as built", true, [](QScrollArea*, QScrollBar*) {}, {}},
      {"the page scrolled down",
       true,
       [](QScrollArea* area, QScrollBar*) { area->verticalScrollBar()->setValue(40); },
       {QStringLiteral("QWidget/QScrollArea#page: down scrolled to 40 of 0..")}},
      {"its strip scrolled sideways",
       true,
       [](QScrollArea*, QScrollBar* strip) { strip->setValue(7); },
       {QStringLiteral("QWidget/QScrollBar#strip: sideways scrolled to 7 of 0..50")}},
      // A bar kept off still moves what the view shows.
      {"scrolled sideways with its bar kept off",
       true,
       [](QScrollArea* area, QScrollBar*) {
         area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         area->horizontalScrollBar()->setValue(30);
       },
       {QStringLiteral("QWidget/QScrollArea#page: sideways scrolled to 30 of 0..")}},
      {"a hidden page scrolled",
       true,
       [](QScrollArea* area, QScrollBar*) {
         // The same move as in the second case, which does give a finding: only the hiding
         // accounts for the empty list.
         area->verticalScrollBar()->setValue(40);
         area->hide();
       },
       {}},
      {"a window not marked",
       false,
       [](QScrollArea* area, QScrollBar*) { area->verticalScrollBar()->setValue(40); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = makeTestWindow(200, 150);
    auto* column = new QVBoxLayout(window.get());
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("page"));
    auto* tall = new QLabel(QStringLiteral("titles"));
    // Larger than the window both ways, so both bars have room for the 40 and the 30; setValue()
    // clamps to the range.
    tall->setMinimumSize(400, 600);
    area->setWidget(tall);
    column->addWidget(area);
    auto* strip = new QScrollBar(Qt::Horizontal);
    strip->setObjectName(QStringLiteral("strip"));
    strip->setRange(0, 50);
    column->addWidget(strip);
    // The layout runs from posted events; before them the page's bars have no range to move in.
    drainEvents();
    if (c.marked) StartCheck::mark(window.get());
    c.move(area, strip);
    QStringList found;
    for (const LayoutCheck::Finding& f : StartCheck::inspect(window.get())) {
      EXPECT_EQ(f.kind, LayoutCheck::Kind::NotAtStart);
      found << f.path + QStringLiteral(": ") + f.text;
    }
    // Stops the test on a mismatch, so the loop below cannot index past either list.
    ASSERT_EQ(found.size(), c.found.size()) << found.join(u'\n').toStdString();
    for (qsizetype i = 0; i < found.size(); ++i) EXPECT_TRUE(found[i].startsWith(c.found[i])) << found[i].toStdString();
  }
}

}  // namespace

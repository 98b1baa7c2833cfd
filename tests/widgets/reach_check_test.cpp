#include "gallery/reach_check.h"
#include "gallery/dialog_pass.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog.h"
#include "widgets/widget_test_window.h"
#include "widgets/window/window_frame_part.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

// The gallery's reach check and dialog pass, on small windows built to show
// one fault each.
namespace {

using Kind = LayoutCheck::Kind;

QStringList lines(const QList<LayoutCheck::Finding>& findings) {
  QStringList out;
  for (const LayoutCheck::Finding& finding : findings) out << LayoutCheck::describe(QStringLiteral("scene"), finding);
  return out;
}

// A 300 x 200 window holding what `build` puts in it.
QList<LayoutCheck::Finding> reachIn(const std::function<void(QWidget*)>& build) {
  auto window = makeTestWindow(300, 200);
  build(window.get());
  drainEvents();
  return ReachCheck::inspect(window.get());
}

QPushButton* button(QWidget* parent, QRect geometry) {
  auto* b = new QPushButton(QStringLiteral("Deposit"), parent);
  b->setGeometry(geometry);
  b->show();
  return b;
}

// A column 600 high of a button at its foot, in a scroll area 300 x 200.
QScrollArea* scrolledColumn(QWidget* window, Qt::ScrollBarPolicy vertical) {
  auto* area = new QScrollArea(window);
  area->setGeometry(0, 0, 300, 200);
  area->setVerticalScrollBarPolicy(vertical);
  auto* column = new QWidget;
  column->setFixedSize(280, 600);
  button(column, QRect(10, 560, 100, 30));
  area->setWidget(column);
  area->show();
  return area;
}

TEST(ReachCheckTest, AControlTheWindowCutsIsUnreachable) {
  const auto findings = reachIn([](QWidget* window) { button(window, QRect(250, 180, 100, 30)); });
  ASSERT_EQ(findings.size(), 1) << lines(findings).join('\n').toStdString();
  EXPECT_EQ(findings[0].kind, Kind::Unreachable);
  EXPECT_EQ(findings[0].path, QStringLiteral("QWidget/QPushButton"));
}

// A box too small for its child cuts it as the window would, however far inside the window.
TEST(ReachCheckTest, AControlABoxCutsIsUnreachable) {
  const auto findings = reachIn([](QWidget* window) {
    auto* row = new QWidget(window);
    row->setGeometry(0, 0, 120, 40);
    button(row, QRect(60, 5, 100, 30));
    row->show();
  });
  ASSERT_EQ(findings.size(), 1) << lines(findings).join('\n').toStdString();
  EXPECT_TRUE(findings[0].text.contains(QStringLiteral("cut or covered by QWidget"))) << findings[0].text.toStdString();
}

TEST(ReachCheckTest, AControlAScrollAreaCanBringIntoViewIsReachable) {
  EXPECT_TRUE(reachIn([](QWidget* window) { scrolledColumn(window, Qt::ScrollBarAsNeeded); }).isEmpty());
}

TEST(ReachCheckTest, AControlBelowAScrollAreaThatCannotScrollIsUnreachable) {
  const auto findings = reachIn([](QWidget* window) { scrolledColumn(window, Qt::ScrollBarAlwaysOff); });
  ASSERT_EQ(findings.size(), 1) << lines(findings).join('\n').toStdString();
  EXPECT_EQ(findings[0].kind, Kind::Unreachable);
}

// A column laid out in too little height lays the next row over the last
// control; a box laid over on purpose (in no layout) is no finding.
TEST(ReachCheckTest, AControlALayoutLaysAnotherBoxOverIsUnreachable) {
  const auto findings = reachIn([](QWidget* window) {
    auto* column = new QVBoxLayout(window);
    column->setSpacing(0);
    // As a window fixed by its frame: the layout cannot make it taller.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    auto* row = new QWidget;
    row->setFixedHeight(150);
    button(row, QRect(10, 110, 100, 30));
    column->addWidget(row);
    auto* tabs = new QWidget;
    tabs->setFixedHeight(100);
    column->addWidget(tabs);
    auto* overlay = new QWidget(window);
    overlay->setGeometry(0, 0, 300, 200);
    overlay->show();
  });
  ASSERT_EQ(findings.size(), 1) << lines(findings).join('\n').toStdString();
  EXPECT_TRUE(findings[0].text.endsWith(QStringLiteral("covered by QWidget"))) << findings[0].text.toStdString();
}

// A table of five rows 30 high (titles 25 high) at `geometry` in `parent`,
// or with no rows.
QTableView* fiveRows(QWidget* parent, QRect geometry, bool empty = false) {
  auto* model = new QStandardItemModel(empty ? 0 : 5, 2, parent);
  for (int row = 0; row < model->rowCount(); ++row) model->setItem(row, 0, new QStandardItem(QStringLiteral("00700")));
  auto* table = new QTableView(parent);
  table->setModel(model);
  table->verticalHeader()->setDefaultSectionSize(30);
  table->horizontalHeader()->setFixedHeight(25);
  table->setGeometry(geometry);
  table->show();
  return table;
}

// A list of data whose view the boxes around it leave lower than one row
// shows its titles and nothing of its data (the trade page's history at 1024 x
// 700 held 31 px of its 32-px rows): a finding, whether a box cuts the view or
// the view itself is too low. One the window's scroll area brings into view,
// one with room for a row, and one with no rows are none.
TEST(ReachCheckTest, AListShowingNoRowOfItsDataIsFound) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> build;
    bool found;
  };
  const Case cases[] = {
      {"cut by its box",
       [](QWidget* window) {
         auto* box = new QWidget(window);
         box->setGeometry(0, 0, 300, 50);
         fiveRows(box, QRect(0, 0, 280, 150));
         box->show();
       },
       true},
      {"too low itself", [](QWidget* window) { fiveRows(window, QRect(0, 0, 280, 50)); }, true},
      {"a list view too low",
       [](QWidget* window) {
         auto* model = new QStandardItemModel(window);
         for (int row = 0; row < 5; ++row) model->appendRow(new QStandardItem(QStringLiteral("Row %1").arg(row)));
         auto* list = new QListView(window);
         list->setModel(model);
         list->setGeometry(0, 0, 280, 8);
         list->show();
       },
       true},
      {"room for a row", [](QWidget* window) { fiveRows(window, QRect(0, 0, 280, 60)); }, false},
      {"no rows", [](QWidget* window) { fiveRows(window, QRect(0, 0, 280, 20), true); }, false},
      {"below the fold of a scroll area",
       [](QWidget* window) {
         auto* area = new QScrollArea(window);
         area->setGeometry(0, 0, 300, 200);
         auto* column = new QWidget;
         column->setFixedSize(280, 600);
         fiveRows(column, QRect(0, 450, 280, 150));
         area->setWidget(column);
         area->show();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto findings = reachIn(c.build);
    QList<Kind> kinds;
    for (const LayoutCheck::Finding& finding : findings) kinds << finding.kind;
    EXPECT_EQ(kinds.contains(Kind::NoRowShown), c.found) << lines(findings).join('\n').toStdString();
    EXPECT_EQ(kinds.count(Kind::NoRowShown), findings.size()) << lines(findings).join('\n').toStdString();
  }
}

// A label with a hand over it is a link; a plain label is no control.
TEST(ReachCheckTest, AWidgetShowingAHandIsAControl) {
  const auto findings = reachIn([](QWidget* window) {
    auto* link = new QLabel(QStringLiteral("Fund field description"), window);
    link->setGeometry(250, 10, 120, 20);
    link->setCursor(Qt::PointingHandCursor);
    link->show();
    auto* plain = new QLabel(QStringLiteral("Account"), window);
    plain->setGeometry(250, 40, 120, 20);
    plain->show();
  });
  ASSERT_EQ(findings.size(), 1) << lines(findings).join('\n').toStdString();
  EXPECT_EQ(findings[0].path, QStringLiteral("QWidget/QLabel"));
  EXPECT_EQ(findings[0].size, QSize(120, 20));
}

// A window's frame stays in place while its content scrolls: a rail of page
// buttons scrolled with the page (at any window size, whether or not it is
// scrolled now) is a finding for each of its buttons; the same rail beside
// the scrolled page, and a page's own button in it, are none.
TEST(ReachCheckTest, AControlOfTheWindowFrameInsideAScrollAreaIsFound) {
  const auto rail = [](QWidget* parent) {
    auto* part = new QWidget(parent);
    part->setObjectName(QStringLiteral("rail"));
    WindowFramePart::mark(part);
    part->setFixedSize(60, 100);
    auto* column = new QVBoxLayout(part);
    column->addWidget(new QPushButton(QStringLiteral("Markets")));
    column->addWidget(new QPushButton(QStringLiteral("Trade")));
    return part;
  };
  const auto page = [] {
    auto* body = new QWidget;
    body->setMinimumHeight(150);
    (new QVBoxLayout(body))->addWidget(new QPushButton(QStringLiteral("Buy")));
    return body;
  };
  const auto scrolled = [](QWidget* body) {
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("bodyScroll"));
    area->setWidgetResizable(true);
    area->setWidget(body);
    return area;
  };
  const auto inside = reachIn([&](QWidget* window) {
    auto* body = page();
    static_cast<QVBoxLayout*>(body->layout())->insertWidget(0, rail(body));
    (new QVBoxLayout(window))->addWidget(scrolled(body));
  });
  const QStringList found = lines(inside);
  EXPECT_EQ(
      found
          .filter(QStringLiteral("scrolled-frame scene: QWidget/QScrollArea#bodyScroll/QWidget#qt_scrollarea_viewport/"
                                 "QWidget/QWidget#rail/QPushButton \"at "))
          .size(),
      2)
      << found.join('\n').toStdString();
  EXPECT_EQ(found.filter(QStringLiteral("scrolled by QScrollArea#bodyScroll")).size(), 2)
      << found.join('\n').toStdString();
  EXPECT_EQ(found.size(), 2) << "the page's own button scrolls with it: " << found.join('\n').toStdString();

  const auto beside = reachIn([&](QWidget* window) {
    auto* row = new QHBoxLayout(window);
    row->addWidget(rail(window));
    row->addWidget(scrolled(page()), 1);
  });
  EXPECT_TRUE(beside.isEmpty()) << lines(beside).join('\n').toStdString();
}

// A panel placed as no dialog places it (above the window's top): its title
// bar and close button are outside, its cross unreachable.
TEST(DialogPassTest, ATitleBarAboveTheWindowIsFound) {
  auto window = makeTestWindow(620, 420);
  QPointer<Dialog> dialog = new Dialog(window.get());
  dialog->panel()->setFixedWidth(360);
  dialog->panelLayout()->addWidget(new BaseDialogTitleBar(
      QStringLiteral("Details"), [] {}, dialog->panel()));
  dialog->present();
  drainEvents();
  EXPECT_TRUE(DialogPass::inspect(dialog).isEmpty()) << lines(DialogPass::inspect(dialog)).join('\n').toStdString();
  dialog->panel()->move(130, -122);
  const QStringList found = lines(DialogPass::inspect(dialog));
  EXPECT_EQ(found.filter(QStringLiteral("outside scene: Dialog/QWidget \"the panel at 130,-122\"")).size(), 1)
      << found.join('\n').toStdString();
  EXPECT_EQ(found.filter(QStringLiteral("\"the title bar at 130,-122\"")).size(), 1) << found.join('\n').toStdString();
  EXPECT_EQ(found.filter(QStringLiteral("\"the close button at")).size(), 1) << found.join('\n').toStdString();
  EXPECT_EQ(found.filter(QStringLiteral("unreachable scene: Dialog/QWidget/BaseDialogTitleBar/CrossButton")).size(), 1)
      << found.join('\n').toStdString();
  dialog->close();
}

// A dialog a little taller than its window scrolls by a little on purpose:
// the layout check takes no such bar for an accident.
TEST(DialogPassTest, ADialogScrollingToFitItsWindowHasNoAccidentalBar) {
  auto window = makeTestWindow(620, 420);
  QPointer<Dialog> dialog = new Dialog(window.get());
  dialog->panel()->setFixedSize(360, 420 - 2 * Dialog::kWindowMargin + 10);
  dialog->panelLayout()->addWidget(new BaseDialogTitleBar(
      QStringLiteral("Details"), [] {}, dialog->panel()));
  dialog->panelLayout()->addStretch(1);
  dialog->present();
  drainEvents();
  ASSERT_NE(dialog->scrollArea(), nullptr);
  const QList<LayoutCheck::Finding> findings = LayoutCheck(false, {}).inspect(dialog, window.get());
  EXPECT_TRUE(findings.isEmpty()) << lines(findings).join('\n').toStdString();
  dialog->close();
}

}  // namespace

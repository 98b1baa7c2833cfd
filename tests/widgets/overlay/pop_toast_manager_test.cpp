#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/widget_test_window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class PopToastManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { window = makeTestWindow(800, 600); }
  void TearDown() override {
    PopToastManager::instance().dismiss();
    drainEvents();
  }

  // A panel with one choice that dismisses the layer, as the lists do.
  QWidget* makePanel() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    choice = new QPushButton("港股", panel);
    layout->addWidget(choice);
    QObject::connect(choice, &QPushButton::clicked, [] { PopToastManager::instance().dismiss(); });
    return panel;
  }

  std::unique_ptr<QWidget> window;
  QPointer<QPushButton> choice;
  int callbacks = 0;
};

TEST_F(PopToastManagerTest, PlacesThePanelAndCoversTheWindow) {
  QWidget* panel = makePanel();
  PopToastManager::instance().buildUI(panel, window.get(), 100, 50, 90, 10, 26, 120, [this] { ++callbacks; });
  ASSERT_TRUE(PopToastManager::instance().isShowing());
  EXPECT_EQ(panel->geometry(), QRect(110, 76, 120, 90));
  EXPECT_EQ(PopToastManager::instance().currentEntry()->geometry(), window->rect());

  window->resize(1000, 700);
  drainEvents();
  EXPECT_EQ(PopToastManager::instance().currentEntry()->geometry(), QRect(0, 0, 1000, 700));
}

// A list opened under a field near the window's bottom, or one the window
// shrinks under, showed past the window's edge (at 620 x 420 the card list of
// the withdrawal dialog showed a sliver of its first card): it moves up and
// left until it lies whole inside the window, as far as the window holds it.
TEST_F(PopToastManagerTest, APanelPastTheWindowsEdgeMovesInsideIt) {
  QWidget* panel = makePanel();
  PopToastManager::instance().buildUI(panel, window.get(), 700, 560, 90, 0, 0, 120);
  EXPECT_EQ(panel->geometry(), QRect(680, 510, 120, 90));

  PopToastManager::instance().buildUI(panel = makePanel(), window.get(), 300, 200, 90, 0, 0, 120);
  window->resize(400, 250);
  drainEvents();
  EXPECT_EQ(panel->geometry(), QRect(280, 160, 120, 90));
  window->resize(800, 600);
  drainEvents();
  EXPECT_EQ(panel->geometry(), QRect(280, 160, 120, 90)) << "stays where the smaller window put it";
  window->resize(100, 50);
  drainEvents();
  EXPECT_EQ(panel->geometry().topLeft(), QPoint(0, 0)) << "a window too small for it holds its top left";
}

TEST_F(PopToastManagerTest, TapOutsideCallsCallbackOnceAndCloses) {
  PopToastManager::instance().buildUI(makePanel(), window.get(), 100, 50, 90, 0, 26, 120, [this] { ++callbacks; });
  QPointer<QWidget> layer = PopToastManager::instance().currentEntry();
  tap(layer, QPoint(700, 500));
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(PopToastManager::instance().isShowing());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(layer.isNull());
}

TEST_F(PopToastManagerTest, TapOnThePanelBesideItsControlsKeepsItOpen) {
  QWidget* panel = makePanel();
  PopToastManager::instance().buildUI(panel, window.get(), 100, 50, 200, 0, 0, 200, [this] { ++callbacks; });
  tap(PopToastManager::instance().currentEntry(), QPoint(102, 240));
  EXPECT_TRUE(PopToastManager::instance().isShowing());
  EXPECT_EQ(callbacks, 0);
}

TEST_F(PopToastManagerTest, ChoiceThatDismissesSkipsTheCallback) {
  PopToastManager::instance().buildUI(makePanel(), window.get(), 100, 50, 90, 0, 26, 120, [this] { ++callbacks; });
  tap(choice);
  EXPECT_FALSE(PopToastManager::instance().isShowing());
  EXPECT_EQ(callbacks, 0);
}

TEST_F(PopToastManagerTest, WithoutCallbackATapOutsideJustCloses) {
  PopToastManager::instance().buildUI(makePanel(), window.get(), 10, 10, 90, 0, 0, 120);
  tap(PopToastManager::instance().currentEntry(), QPoint(600, 500));
  EXPECT_FALSE(PopToastManager::instance().isShowing());
}

TEST_F(PopToastManagerTest, DismissWithNothingShownDoesNothing) {
  PopToastManager::instance().dismiss();
  EXPECT_FALSE(PopToastManager::instance().isShowing());
}

TEST_F(PopToastManagerTest, SecondBuildReplacesTheFirstWithoutItsCallback) {
  PopToastManager::instance().buildUI(makePanel(), window.get(), 10, 10, 90, 0, 0, 120, [this] { ++callbacks; });
  QPointer<QWidget> first = PopToastManager::instance().currentEntry();
  PopToastManager::instance().buildUI(makePanel(), window.get(), 300, 10, 90, 0, 0, 120);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(callbacks, 0);
  const QList<QWidget*> layers = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  EXPECT_EQ(layers.size(), 1);
}

// Counts the Escape presses that reach what it watches.
class EscapeCount final : public QObject {
 public:
  int seen = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) ++seen;
    return false;
  }
};

// Escape, sent to the window as the window system sends it (to whatever
// holds the focus there), closes the list as a tap outside does, its
// callback once, whether the list opened over a field holding the focus or
// its own control took the focus since; and goes no further: neither the
// field nor the window under the list sees it (a dialog took it and closed
// itself). The field has the focus back, its text as it was, not the one
// next in the window's order of focus.
TEST_F(PopToastManagerTest, EscapeClosesTheListAsATapOutsideAndGivesTheFocusBack) {
  auto* name = new QLineEdit(window.get());
  auto* field = new QLineEdit(QStringLiteral("12.5"), window.get());
  field->move(0, 40);
  name->show();
  field->show();
  field->setFocus();
  EscapeCount below;
  window->installEventFilter(&below);
  field->installEventFilter(&below);
  for (const bool onTheList : {false, true}) {
    SCOPED_TRACE(onTheList ? "the list's control focused" : "the field focused");
    PopToastManager::instance().buildUI(makePanel(), window.get(), 100, 50, 90, 0, 26, 120, [this] { ++callbacks; });
    ASSERT_TRUE(PopToastManager::instance().isShowing());
    if (onTheList) choice->setFocus();
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    drainEvents();
    EXPECT_FALSE(PopToastManager::instance().isShowing());
    EXPECT_EQ(callbacks, onTheList ? 2 : 1);
    EXPECT_EQ(below.seen, 0);
    EXPECT_EQ(window->focusWidget(), field);
    EXPECT_EQ(field->text(), QStringLiteral("12.5"));
  }
  // With no list, Escape goes where it went.
  QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(below.seen, 2) << "the field and then the window";
}

}  // namespace

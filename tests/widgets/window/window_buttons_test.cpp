/*
 * Checks the colours of a window button through hover and press, a close button that closes its
 * window, and a box that takes in its child at a fixed height. The colour test sends its hover
 * events straight to a button that is never shown, while the close test clicks in a shown window.
 */
#include "widgets/widget_test_window.h"
#include "widgets/window/login_window_buttons.h"
#include "widgets/window/qd_window_title_bar_box.h"
#include "widgets/window/window_button.h"
#include "widgets/window/window_drag_area.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// sendEvent() delivers before it returns, so the colours can be read right after without running
// the event loop.
void enter(QWidget* widget) {
  QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(widget, &event);
}

TEST(WindowButtonTest, ColoursFollowTheMouse) {
  struct Case {
    WindowButtonColors colors;
    QRgb icon, iconHover, background;
  };
  const Case cases[] = {{WindowButtonColors::buttonColors(), 0xFF9E9E9E, 0xFF9E9E9E, 0xFF424242},
                        {WindowButtonColors::closeButtonColors(), 0xFF9E9E9E, 0xFFFFFFFF, 0xFFB71C1C}};
  for (const Case& c : cases) {
    WindowButton button(WindowButton::Kind::Minimize, c.colors, false);
    // At rest only the alpha counts: a fully transparent background shows nothing, whatever its
    // red, green and blue.
    EXPECT_EQ(button.currentBackground().alpha(), 0);
    EXPECT_EQ(button.currentIconColor(), QColor::fromRgba(c.icon));
    enter(&button);
    EXPECT_EQ(button.currentBackground(), QColor::fromRgba(c.background));
    EXPECT_EQ(button.currentIconColor(), QColor::fromRgba(c.iconHover));
    // The mouse leaves before the press, so the background seen next comes from the press alone.
    leave(&button);
    button.setDown(true);
    EXPECT_EQ(button.currentBackground(), QColor::fromRgba(c.background));
    button.setDown(false);
    EXPECT_EQ(button.currentBackground().alpha(), 0);
  }
}

TEST(LoginWindowButtonsTest, CloseButtonClosesTheWindow) {
  auto window = makeTestWindow(400, 300);
  auto* bar = new LoginWindowButtons(window.get());
  bar->resize(400, QDWindowTitleBarBox::kHeight);
  bar->show();
  drainEvents();
  EXPECT_EQ(bar->height(), 38);
  EXPECT_EQ(bar->closeButton()->kind(), WindowButton::Kind::Close);
  // The drag area takes every pixel the close button leaves.
  EXPECT_EQ(bar->dragArea()->width() + bar->closeButton()->width(), 400);
  tap(bar->closeButton());
  EXPECT_FALSE(window->isVisible());
}

TEST(QDWindowTitleBarBoxTest, HoldsItsChildAtTitleBarHeight) {
  // Made without a parent: once the box has become it, Qt deletes the label along with the box.
  auto* child = new QLabel("title");
  QDWindowTitleBarBox box(child);
  EXPECT_EQ(box.height(), 38);
  EXPECT_EQ(child->parentWidget(), &box);
}

}  // namespace

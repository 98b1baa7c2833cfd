#include "support/double_click.h"
#include "widgets/widget_test_window.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Records the mouse events it is given, in order.
class MouseEventLog : public QWidget {
 public:
  using QWidget::QWidget;
  QList<QEvent::Type> seen;

 protected:
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: seen << event->type(); break;
      default: break;
    }
    return QWidget::event(event);
  }
};

// The window system's double click: two press-release pairs with one
// timestamp handed to the platform layer, which makes the second press a
// double click before the widgets see it.
void platformDoubleClick(QWidget* widget) {
  QWindow* window = widget->window()->windowHandle();
  QTest::mouseDClick(window, Qt::LeftButton, {}, widget->mapTo(widget->window(), widget->rect().center()));
}

TEST(DoubleClickTest, DeliversWhatTheWindowSystemDelivers) {
  auto window = makeTestWindow(200, 100);
  auto* log = new MouseEventLog(window.get());
  log->setGeometry(20, 20, 100, 40);
  log->show();
  platformDoubleClick(log);
  const QList<QEvent::Type> fromThePlatform = log->seen;
  log->seen.clear();
  doubleClick(log);
  EXPECT_EQ(fromThePlatform, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}));
  EXPECT_EQ(log->seen, fromThePlatform);
}

TEST(DoubleClickTest, AButtonWithoutAGuardFiresTwiceAndAHiddenOneOnce) {
  auto window = makeTestWindow(200, 100);
  auto* button = new QPushButton("确定", window.get());
  button->show();
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  platformDoubleClick(button);
  EXPECT_EQ(clicks, 2) << "the window system's double click";
  doubleClick(button);
  EXPECT_EQ(clicks, 4);

  // A button that goes away at the first click is not there for the second.
  QObject::connect(button, &QPushButton::clicked, button, &QWidget::hide);
  doubleClick(button);
  EXPECT_EQ(clicks, 5);
}

}  // namespace

#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/dialog/dialog.h"
#include "widgets/widget_test_window.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// A dialog larger than its window: capped at the window less a margin, its
// content scrolling under a title bar that stays, and closed by Escape where
// it has a close button.
namespace {

struct Probe {
  int closes = 0;
};

// A panel `width` wide of a title bar and `rows` rows 40 high, the last a button.
class TallDialog final : public Dialog {
 public:
  TallDialog(QWidget* window, int width, int rows, Probe* probe) : Dialog(window) {
    panel()->setFixedWidth(width);
    titleBar = new BaseDialogTitleBar(
        QStringLiteral("Details"),
        [this, probe] {
          ++probe->closes;
          close();
        },
        panel());
    panelLayout()->addWidget(titleBar);
    for (int i = 0; i < rows - 1; ++i) {
      auto* row = new QWidget(panel());
      row->setFixedHeight(40);
      panelLayout()->addWidget(row);
    }
    last = new QPushButton(QStringLiteral("Modify"), panel());
    last->setFixedHeight(40);
    panelLayout()->addWidget(last, 0, Qt::AlignHCenter);
  }
  BaseDialogTitleBar* titleBar;
  QPushButton* last;
};

QRect inWindow(const QWidget* widget, const QWidget* dialog) {
  return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
}

int wholeHeight(int rows) { return BaseDialogTitleBar::kHeight + 40 * rows; }

QPointer<TallDialog> shown(QWidget* window, int width, int rows, Probe* probe) {
  QPointer<TallDialog> dialog = new TallDialog(window, width, rows, probe);
  dialog->present();
  drainEvents();
  return dialog;
}

TEST(DialogFitTest, ATallDialogScrollsUnderItsTitleBarInsideTheWindow) {
  auto window = makeTestWindow(620, 420);
  Probe probe;
  QPointer<TallDialog> dialog = shown(window.get(), 360, 16, &probe);
  const QRect room = dialog->rect().marginsRemoved(
      QMargins(Dialog::kWindowMargin, Dialog::kWindowMargin, Dialog::kWindowMargin, Dialog::kWindowMargin));
  EXPECT_EQ(dialog->panel()->height(), room.height());
  EXPECT_TRUE(room.contains(dialog->panel()->geometry()));
  EXPECT_TRUE(room.contains(inWindow(dialog->titleBar->closeButton(), dialog)));
  EXPECT_EQ(dialog->titleBar->mapTo(dialog->panel(), QPoint(0, 0)), QPoint(0, 0));
  // The rows keep their width; the bar stands beside them.
  ASSERT_NE(dialog->scrollArea(), nullptr);
  EXPECT_EQ(dialog->scrollArea()->widget()->width(), 360);
  QScrollBar* bar = dialog->scrollArea()->verticalScrollBar();
  EXPECT_EQ(bar->maximum(), wholeHeight(16) - room.height());
  EXPECT_FALSE(dialog->scrollArea()->horizontalScrollBar()->isVisible());

  // Scrolled down, the last button shows and the title bar stays.
  bar->setValue(bar->maximum());
  drainEvents();
  EXPECT_TRUE(dialog->panel()->rect().contains(inWindow(dialog->last, dialog->panel())));
  EXPECT_EQ(dialog->titleBar->mapTo(dialog->panel(), QPoint(0, 0)), QPoint(0, 0));

  // A window with room shows it whole again, at its own size, with no bar.
  window->resize(900, 900);
  drainEvents();
  EXPECT_EQ(dialog->panel()->size(), QSize(360, wholeHeight(16)));
  EXPECT_EQ(bar->maximum(), 0);
  dialog->close();
}

TEST(DialogFitTest, AWideDialogScrollsSidewaysInANarrowWindow) {
  auto window = makeTestWindow(620, 700);
  Probe probe;
  QPointer<TallDialog> dialog = shown(window.get(), 740, 4, &probe);
  EXPECT_EQ(dialog->panel()->width(), 620 - 2 * Dialog::kWindowMargin);
  EXPECT_TRUE(dialog->rect().contains(inWindow(dialog->titleBar->closeButton(), dialog)));
  ASSERT_NE(dialog->scrollArea(), nullptr);
  EXPECT_EQ(dialog->scrollArea()->horizontalScrollBar()->maximum(), 740 - dialog->scrollArea()->viewport()->width());
  dialog->close();
}

// A dialog that fits is laid out as before: no scroll area at all.
TEST(DialogFitTest, ADialogThatFitsIsLeftAsItIs) {
  auto window = makeTestWindow(1366, 720);
  Probe probe;
  QPointer<TallDialog> dialog = shown(window.get(), 360, 8, &probe);
  EXPECT_EQ(dialog->scrollArea(), nullptr);
  EXPECT_EQ(dialog->panel()->size(), QSize(360, wholeHeight(8)));
  dialog->close();
}

// Fixed by its maker at 527 high, the panel's content stays 527 high inside
// the scroll area (its rows were laid out for that height).
TEST(DialogFitTest, AFixedHeightPanelKeepsItsHeightWhenItScrolls) {
  auto window = makeTestWindow(620, 420);
  Probe probe;
  QPointer<TallDialog> dialog = new TallDialog(window.get(), 360, 2, &probe);
  dialog->panel()->setFixedSize(360, 527);
  dialog->present();
  drainEvents();
  ASSERT_NE(dialog->scrollArea(), nullptr);
  EXPECT_EQ(dialog->scrollArea()->widget()->height(), 527 - BaseDialogTitleBar::kHeight);
  dialog->close();
}

TEST(DialogFitTest, EscapeClosesThroughTheCloseButton) {
  auto window = makeTestWindow();
  Probe probe;
  QPointer<TallDialog> dialog = shown(window.get(), 360, 4, &probe);
  QTest::keyClick(dialog, Qt::Key_Escape);
  drainEvents();
  EXPECT_EQ(probe.closes, 1);
  EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
}

// With no close button (a forced choice) Escape does nothing.
TEST(DialogFitTest, EscapeLeavesADialogWithoutCloseButtonOpen) {
  auto window = makeTestWindow();
  QPointer<Dialog> dialog = new Dialog(window.get());
  dialog->panel()->setFixedSize(300, 200);
  dialog->present();
  drainEvents();
  QTest::keyClick(dialog, Qt::Key_Escape);
  drainEvents();
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isVisible());
  dialog->close();
}

}  // namespace

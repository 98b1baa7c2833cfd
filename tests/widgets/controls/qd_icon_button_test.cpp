/*
 * Checks which of four pictures an icon button shows, depending on whether it is selected and
 * whether the mouse is over it, and how a new record changes picture and tooltip.
 */
#include "widgets/controls/qd_icon_button.h"

#include <QCoreApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

namespace {

// The picture names are mere labels that tell the four states apart.
BtnInfo pictures(bool selected, const QString& title) {
  BtnInfo info;
  info.title = title;
  info.image = "plain";
  info.selectedImage = "selected";
  info.hoverImage = "plain_hover";
  info.selectedHoverImage = "selected_hover";
  info.isSelected = selected;
  return info;
}

// Sends the event straight to the widget, so the button need not be shown and the real mouse plays
// no part.
void hover(QWidget* widget, bool enter) {
  if (enter) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &event);
  } else {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
  }
}

TEST(QDIconButtonTest, PicturesFollowStateAndMouse) {
  struct Case {
    bool selected;
    QString resting, hovered;
  };
  const Case cases[] = {{true, "selected", "selected_hover"}, {false, "plain", "plain_hover"}};
  for (const Case& c : cases) {
    QDIconButton button(pictures(c.selected, "行情"));
    EXPECT_EQ(button.currentImage(), c.resting);
    hover(&button, true);
    EXPECT_EQ(button.currentImage(), c.hovered);
    hover(&button, false);
    EXPECT_EQ(button.currentImage(), c.resting);
  }
}

TEST(QDIconButtonTest, TooltipOnlyWithATitleAndNewRecordResetsThePicture) {
  QDIconButton button(pictures(false, ""));
  EXPECT_TRUE(button.toolTip().isEmpty());
  EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
  hover(&button, true);
  // Replaced while still hovered: the button goes back to the resting picture, not to
  // selected_hover.
  button.setBtnInfo(pictures(true, "自选"));
  EXPECT_EQ(button.currentImage(), "selected");
  EXPECT_EQ(button.toolTip(), "自选");
}

}  // namespace

#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QScrollArea>
#include <QStringList>

#include <functional>

// Settings of a segmented tab row.
struct QDTabBarOptions {
  QStringList titles;  // text keys, translated when drawn
  std::function<void(int)> onTap;
  int selectedIndex = 0;
  QColor textColor, selectedTextColor, backgroundColor, selectedBackgroundColor, dividerColor;
  int fontSize = 14;
  int selectedFontSize = 14;
  int height = 32;
  int itemWidth = 100;
  int dividerWidth = 1;
  int radius = 0;
  bool showLastDivider = false;
  // Where the bar is narrower than its segments, they narrow to share its
  // width, down to the width its widest title needs whole: the row never
  // scrolls, and asks its layout for at least that (`itemWidth` is the most).
  bool narrowsToFit = false;
};

// A row of equal segments that scrolls sideways when wider than its room
// (or narrows them to it: `narrowsToFit`). A press reports the segment, also
// the selected one; the caller rebuilds.
class QDTabBar final : public QScrollArea {
 public:
  explicit QDTabBar(QDTabBarOptions options, QWidget* parent = nullptr);

  const QDTabBarOptions& options() const { return options_; }
  // Shows `index` selected (the caller's choice after a tap), repainting in place.
  void setSelectedIndex(int index);
  // New colours for the segments (a theme switch); sizes and titles stay.
  void setColors(const QDTabBarOptions& colors);
  // New titles or segment width (the list or the room changed), in place.
  void setTitles(const QStringList& titles, int itemWidth);
  // The titles were translated anew (a language switch): a row that narrows
  // to fit asks again for the room its titles need.
  void retitle();
  // The width of each segment as shown: `itemWidth`, or less where the row
  // narrows to fit.
  int shownItemWidth() const { return shownItemWidth_; }
  // In the strip's coordinates.
  QList<QRectF> segmentRects() const;
  QList<QRectF> dividerRects() const;
  // The segment under a point of the strip, or -1 (separators belong to none).
  int segmentAt(const QPointF& point) const;
  QWidget* strip() const { return widget(); }
  // The whole strip: beside a stretch the bar takes the room of every
  // segment instead of a scroll area's capped hint.
  QSize sizeHint() const override;
  // Where the row narrows to fit: every segment as narrow as its widest title allows.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int dividersWidth() const;
  // The strip's width with segments `itemWidth` wide.
  int stripWidth(int itemWidth) const;
  // The narrowest segment showing every title whole.
  int leastItemWidth() const;
  void sizeStrip();

  QDTabBarOptions options_;
  int shownItemWidth_ = 0;
};

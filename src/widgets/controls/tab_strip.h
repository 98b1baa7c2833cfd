#pragma once

#include <QFont>
#include <QWidget>

class QDTabBar;
class QRectF;
class QString;

// The painted segments of a QDTabBar. A title longer than its segment shrinks
// (not below TextFitting::kSmallestPx), then is cut with "…" and shows whole on hover.
class TabStrip final : public QWidget {
 public:
  explicit TabStrip(const QDTabBar* bar);

  // The narrowest segment in which every title, selected or not, shows
  // whole at its size, in the language in force.
  int leastSegmentWidth() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QFont titleFont(bool selected) const;
  // The title of segment `index` as it is drawn in `segment`, in `font`.
  QString shownTitle(int index, const QRectF& segment, QFont* font) const;

  const QDTabBar* bar_;
};

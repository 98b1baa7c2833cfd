#pragma once

#include <QWidget>

class QDTabBar;

// The painted segments of a QDTabBar.
class TabStrip final : public QWidget {
 public:
  explicit TabStrip(const QDTabBar* bar);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const QDTabBar* bar_;
};

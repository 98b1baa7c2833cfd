#pragma once

#include <QPixmap>
#include <QWidget>

// A picture drawn inside a circle of the widget's size (round logos).
class CircleImage final : public QWidget {
 public:
  CircleImage(const QString& path, int size, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

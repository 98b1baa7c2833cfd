#pragma once

#include <QWidget>

// A slot of the mine page that a later screen fills: the page ground only.
class MinePlaceholder : public QWidget {
 public:
  explicit MinePlaceholder(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include <QWidget>

// An empty page standing in for a route whose screen is not built yet.
class PlaceholderPage : public QWidget {
  Q_OBJECT
 public:
  explicit PlaceholderPage(QWidget* parent = nullptr);
};

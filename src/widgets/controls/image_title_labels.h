#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// The picture and the title label of the picture-and-title buttons.
class ImageTitleLabels {
 public:
  // The picture at its own size (empty when it cannot be loaded).
  static QLabel* image(const QString& path, QWidget* parent);
  // One line of `fontSize` in `color`.
  static QLabel* title(const QString& text, int fontSize, const QColor& color, QWidget* parent);
  // The same labels shown again with another picture or title.
  static void setImage(QLabel* label, const QString& path);
  static void setTitle(QLabel* label, const QString& text, const QColor& color);
};

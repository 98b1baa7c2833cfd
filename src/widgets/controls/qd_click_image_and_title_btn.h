#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

// Settings of a picture-and-title button.
struct QDClickImageAndTitleOptions {
  QString image;
  QSize minSize{96, 30};
  QString title;
  int gap = 6;
  int fontSize = 14;
  QColor titleColor;
  std::function<void()> onTap;  // none: an inert label (ordinary pointer)
};

// A picture followed by a title, centred in a box of at least `minSize`.
class QDClickImageAndTitleBtn final : public QWidget {
 public:
  static constexpr int kInnerSpace = 10;

  explicit QDClickImageAndTitleBtn(QDClickImageAndTitleOptions options, QWidget* parent = nullptr);

  // Shows another picture, title or title colour in place.
  void setLook(const QString& image, const QString& title, const QColor& titleColor);

  QLabel* titleLabel() const { return title_; }
  QLabel* imageLabel() const { return image_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QDClickImageAndTitleOptions options_;
  QLabel* image_;
  QLabel* title_;
};

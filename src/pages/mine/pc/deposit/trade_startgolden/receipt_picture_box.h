#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

// A receipt box of the offline deposit: a framed box that shows the picked
// picture, scaled once per pick, with the remove icon at its top right; empty,
// it shows the upload mark in its centre. A tap on the icon calls `onRemove`,
// anywhere else `onPick`.
class ReceiptPictureBox final : public QWidget {
 public:
  static constexpr int kHeight = 66;
  static constexpr int kMarkSize = 24;
  static constexpr int kCloseSize = 16;

  ReceiptPictureBox(int width, std::function<void()> onPick, std::function<void()> onRemove, QWidget* parent);

  // Reads and scales the picture at `path` when it differs from the shown one;
  // an empty path empties the box.
  void setPicturePath(const QString& path);
  const QString& picturePath() const { return path_; }
  // The scaled picture; null while the box is empty or the file is no picture.
  const QPixmap& picture() const { return picture_; }
  QRect closeRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onPick_;
  std::function<void()> onRemove_;
  QString path_;
  QPixmap picture_;
  QPixmap mark_;
  QPixmap close_;
};

#pragma once

#include "widgets/controls/btn_info.h"

#include <QAbstractButton>

// A picture button: the selected or plain picture, and its hover variant
// while the mouse is over it; the title as tooltip.
class QDIconButton final : public QAbstractButton {
 public:
  explicit QDIconButton(BtnInfo btnInfo, QWidget* parent = nullptr);

  // A new record resets the picture to the one of its state.
  void setBtnInfo(BtnInfo btnInfo);
  const BtnInfo& btnInfo() const { return info_; }
  // Path of the picture drawn now.
  QString currentImage() const { return current_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString restingImage() const;
  QString hoverImage() const;

  BtnInfo info_;
  QString current_;
};

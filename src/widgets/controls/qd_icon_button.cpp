/*
 * Draws one of four pictures, picked by the selected flag and by whether the mouse is over the
 * button. current_ holds the path in use: setBtnInfo(), enterEvent() and leaveEvent() set it, and
 * paintEvent() loads it.
 */
#include "widgets/controls/qd_icon_button.h"

#include "utils/common/file_util.h"

#include <QPainter>
#include <QPixmap>

QDIconButton::QDIconButton(BtnInfo btnInfo, QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setBtnInfo(std::move(btnInfo));
}

void QDIconButton::setBtnInfo(BtnInfo btnInfo) {
  info_ = std::move(btnInfo);
  // Even with the mouse over the button this is the resting picture; the hover variant returns at
  // the next enter.
  current_ = restingImage();
  setToolTip(info_.title);
  update();
}

QString QDIconButton::restingImage() const { return info_.isSelected ? info_.selectedImage : info_.image; }

QString QDIconButton::hoverImage() const { return info_.isSelected ? info_.selectedHoverImage : info_.hoverImage; }

void QDIconButton::enterEvent(QEnterEvent* event) {
  current_ = hoverImage();
  update();
  QAbstractButton::enterEvent(event);
}

void QDIconButton::leaveEvent(QEvent* event) {
  current_ = restingImage();
  update();
  QAbstractButton::leaveEvent(event);
}

void QDIconButton::paintEvent(QPaintEvent*) {
  const QPixmap picture(FileUtil::assetPath(current_));
  if (picture.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Keeps the proportions: a 40 × 20 picture in a 32 × 32 button is drawn 32 × 16, centred.
  const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
  QRect box(QPoint(0, 0), fitted);
  box.moveCenter(rect().center());
  painter.drawPixmap(box, picture);
}

/*
 * Shows one receipt picture and turns left clicks into the pick or remove callback. The path
 * decides what the box is: empty shows the upload mark, anything else shows the picture with the
 * remove icon. The widget never changes its own path on a click; the owner does so through
 * `setPicturePath`, which decodes once and leaves painting to draw the stored pixmap.
 */
#include "pages/mine/pc/deposit/trade_startgolden/receipt_picture_box.h"

#include "common/qd_theme_image.h"
#include "pages/mine/pc/money/money_colors.h"
#include "utils/common/file_util.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QString kUploadMark = QStringLiteral("assets/pc/images/trade_golden_upload_picture.png");

}  // namespace

ReceiptPictureBox::ReceiptPictureBox(int width, std::function<void()> onPick, std::function<void()> onRemove,
                                     QWidget* parent)
    : QWidget(parent),
      onPick_(std::move(onPick)),
      onRemove_(std::move(onRemove)),
      mark_(FileUtil::assetPath(kUploadMark)),
      close_(FileUtil::assetPath(QDThemeImage::instance().configImage(QStringLiteral("btn_close")))) {
  setFixedSize(width, kHeight);
  setCursor(Qt::PointingHandCursor);
}

void ReceiptPictureBox::setPicturePath(const QString& path) {
  if (path == path_) return;
  // The path is kept even if decoding fails below, so an unreadable file is not retried on every
  // refresh and can still be removed.
  path_ = path;
  picture_ = QPixmap();
  if (path.isEmpty()) return update();
  // Decoded at the box's size once, never per paint. A palette picture is
  // turned into true colour before it is scaled: scaled in its own format,
  // a two-colour receipt comes out as a black-and-white dither.
  QImageReader reader(path);
  reader.setAutoTransform(true);
  QSize size = reader.size();
  const bool palette = reader.imageFormat() == QImage::Format_Mono || reader.imageFormat() == QImage::Format_MonoLSB ||
                       reader.imageFormat() == QImage::Format_Indexed8;
  if (size.isValid()) {
    // Two pixels less each way leave room for the frame. A box of 104 x 66 offers 102 x 64, so a
    // 1600 x 1200 picture becomes 85 x 64.
    size.scale(this->size() - QSize(2, 2), Qt::KeepAspectRatio);
    if (!palette) reader.setScaledSize(size);
  }
  QImage image = reader.read();
  if (image.isNull()) return update();
  if (image.colorCount() > 0)
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  picture_ = QPixmap::fromImage(image.size() == size || !size.isValid()
                                    ? image
                                    : image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  update();
}

QRect ReceiptPictureBox::closeRect() const { return QRect(width() - kCloseSize, 0, kCloseSize, kCloseSize); }

void ReceiptPictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(MoneyColors::current().border);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel beyond the rectangle's size, so without the -1 the right
  // and bottom edges would be clipped.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (path_.isEmpty()) {
    const QRect mark((width() - kMarkSize) / 2, (height() - kMarkSize) / 2, kMarkSize, kMarkSize);
    painter.drawPixmap(mark, mark_);
    return;
  }
  if (!picture_.isNull()) {
    const QRect area((width() - picture_.width()) / 2, (height() - picture_.height()) / 2, picture_.width(),
                     picture_.height());
    painter.drawPixmap(area, picture_);
  }
  painter.drawPixmap(closeRect(), close_);
}

void ReceiptPictureBox::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed, even outside it; dragging off the box
  // before letting go cancels the click.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // The corner removes only while a path is set; in an empty box it picks like the rest.
  if (!path_.isEmpty() && closeRect().contains(event->position().toPoint())) {
    if (onRemove_) onRemove_();
    return;
  }
  if (onPick_) onPick_();
}

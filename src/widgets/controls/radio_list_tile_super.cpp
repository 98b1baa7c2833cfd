/*
 * Paints a radio and its title by hand and turns a mouse release into a report of the row's value.
 * Whether the row is chosen is not stored but compared afresh from value_ and groupValue_, so a
 * change to either shows at the next paint. A tap leaves groupValue_ as it is: whoever receives
 * the callback has to hand the new choice back through setGroupValue before the mark moves.
 */
#include "widgets/controls/radio_list_tile_super.h"

#include "widgets/overlay/safe_call.h"

#include <QMouseEvent>
#include <QPainter>

RadioListTileSuper::RadioListTileSuper(QVariant value, QVariant groupValue, QString title, QColor titleColor,
                                       std::function<void(const QVariant&)> onChanged, ControlAffinity affinity,
                                       QWidget* parent)
    : QWidget(parent),
      value_(std::move(value)),
      groupValue_(std::move(groupValue)),
      title_(std::move(title)),
      titleColor_(std::move(titleColor)),
      onChanged_(std::move(onChanged)),
      affinity_(affinity) {
  setMinimumHeight(kRowHeight);
  setCursor(Qt::PointingHandCursor);
  QFont font = this->font();
  font.setPixelSize(kFontSize);
  setFont(font);
}

void RadioListTileSuper::setGroupValue(const QVariant& groupValue) {
  if (groupValue_ == groupValue) return;
  groupValue_ = groupValue;
  update();
}

void RadioListTileSuper::setValue(const QVariant& value) {
  if (value_ == value) return;
  value_ = value;
  update();
}

void RadioListTileSuper::setTitle(const QString& title) {
  if (title_ == title) return;
  title_ = title;
  update();
}

void RadioListTileSuper::setTitleColor(const QColor& color) {
  if (titleColor_ == color) return;
  titleColor_ = color;
  update();
}

QRect RadioListTileSuper::radioRect() const {
  // Platform is placed like Leading. In a row 200 wide a trailing radio starts at 200 - 16 = 184.
  const int x = affinity_ == ControlAffinity::Trailing ? width() - kRadioSize : 0;
  return QRect(x, (height() - kRadioSize) / 2, kRadioSize, kRadioSize);
}

void RadioListTileSuper::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor chosen = QColor::fromRgba(kChosenColor);
  // A pen is centred on its path, so the path moves in by half the ring's width, 1 px, or the
  // stroke would run over the radio's square and be cut at the widget's edge.
  const QRectF ring =
      QRectF(radioRect()).adjusted(kRingWidth / 2.0, kRingWidth / 2.0, -kRingWidth / 2.0, -kRingWidth / 2.0);
  painter.setPen(QPen(isChosen() ? chosen : titleColor_, kRingWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(ring);
  if (isChosen()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(chosen);
    // An inset of 4 on each side leaves a dot 16 - 8 = 8 px across.
    painter.drawEllipse(QRectF(radioRect()).adjusted(kDotInset, kDotInset, -kDotInset, -kDotInset));
  }
  const bool trailing = affinity_ == ControlAffinity::Trailing;
  const QRect text =
      trailing ? QRect(0, 0, width() - kRadioSize, height()) : QRect(kRadioSize, 0, width() - kRadioSize, height());
  painter.setPen(isChosen() ? chosen : titleColor_);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, title_);
}

void RadioListTileSuper::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // The row that took the press also gets the release when the pointer has left it, so letting go
  // outside calls the tap off.
  if ((isChosen() && !reportsChosenTap_) || !rect().contains(event->position().toPoint())) return;
  safeCall(onChanged_, "radio choice", value_);
}

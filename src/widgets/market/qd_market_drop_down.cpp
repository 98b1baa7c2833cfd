/*
 * Paints a fixed list of entries and maps a released click back to one of them, both on the same
 * kRowHeight grid, so a change to the row layout must reach both. A click only reports the index:
 * the selected flags stay as they were passed in.
 */
#include "widgets/market/qd_market_drop_down.h"

#include "utils/common/file_util.h"
#include "widgets/overlay/safe_call.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

QDMarketDropDown::QDMarketDropDown(QList<BtnInfo> entries, Colors colors, std::function<void(int)> onChoose,
                                   QWidget* parent)
    : QWidget(parent), entries_(std::move(entries)), colors_(std::move(colors)), onChoose_(std::move(onChoose)) {
  setCursor(Qt::PointingHandCursor);
}

QRect QDMarketDropDown::rowRect(int index) const { return QRect(0, index * kRowHeight, width(), kRowHeight); }

QString QDMarketDropDown::choiceImage() { return QStringLiteral("assets/pc/images/quotationlist_icon_choice.png"); }

void QDMarketDropDown::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colors_.background);
  QFont font = painter.font();
  font.setPixelSize(kFontSize);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  QPixmap choice(FileUtil::assetPath(choiceImage()));
  choice.setDevicePixelRatio(2.0);
  for (int i = 0; i < entries_.size(); ++i) {
    const QRect row = rowRect(i);
    const QRect inner = row.adjusted(kInset, 0, -kInset, 0);
    int textRight = inner.right();
    if (entries_[i].isSelected) {
      painter.fillRect(row, colors_.selected);
      // QRect::right() is the last pixel inside, hence the + 1. In a 120 wide list the inner right
      // is 109, the tick spans 94 to 109, and the title ends before it.
      const QRect tick(inner.right() - kChoiceWidth + 1, row.top() + (kRowHeight - kChoiceWidth) / 2, kChoiceWidth,
                       kChoiceWidth);
      if (!choice.isNull()) painter.drawPixmap(tick, choice);
      textRight = tick.left() - 1;
    }
    painter.setPen(colors_.text);
    const QRect text(inner.left(), row.top(), qMax(0, textRight - inner.left()), kRowHeight);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(entries_[i].title, Qt::ElideRight, text.width()));
  }
}

void QDMarketDropDown::mouseReleaseEvent(QMouseEvent* event) {
  // Accepted for every button, so a release over the list does not travel on to the parent widget.
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const int index = int(event->position().y()) / kRowHeight;
  // Division truncates toward zero, so y = -5 also yields index 0; the rect test is what rejects a
  // release just above the list or beside it.
  if (index < 0 || index >= entries_.size() || !rect().contains(event->position().toPoint())) return;
  safeCall(onChoose_, "market drop-down choice", index);
}

/*
 * Runs the flashes of many cells from stored start times and one shared timer. textChanged records
 * a start and creates the timer if there is none; each tick drops finished flashes and emits
 * frame, on which a view can ask value for each cell's progress and pass it to paintBand.
 */
#include "widgets/market/text_change_animation.h"

#include "utils/seams/clock.h"

#include <QLinearGradient>
#include <QPainter>

TextChangeAnimation::TextChangeAnimation(QObject* parent) : QObject(parent) {}

bool TextChangeAnimation::flashes(const QString& before, const QString& after) {
  if (before.isEmpty() || before == u"0.00" || before == u"0.00%") return false;
  return before != after;
}

void TextChangeAnimation::textChanged(const QString& code, int column, const QString& before, const QString& after) {
  if (!flashes(before, after)) return;
  const qint64 now = Seams::clock().nowMs();
  auto it = starts_.find(Key{code, column});
  if (it == starts_.end())
    starts_.insert(Key{code, column}, now);
  else if (now - *it >= kDurationMs)
    *it = now;  // the last sweep ended but its frame has not been served yet
  if (!clock_) clock_ = Seams::clock().repeating(this, kFrameMs, [this] { tick(); });
}

double TextChangeAnimation::value(const QString& code, int column) const {
  const auto it = starts_.constFind(Key{code, column});
  if (it == starts_.constEnd()) return 0;
  const double t = double(Seams::clock().nowMs() - *it) / kDurationMs;
  // 250 ms after the start gives 0.25. A finished sweep not yet removed, or a clock set back,
  // counts as no flash.
  return t >= 1 || t < 0 ? 0 : t;
}

void TextChangeAnimation::tick() {
  const qint64 now = Seams::clock().nowMs();
  for (auto it = starts_.begin(); it != starts_.end();) {
    if (now - *it >= kDurationMs)
      it = starts_.erase(it);
    else
      ++it;
  }
  // Runs inside the timer's own callback, hence deleteLater. Clearing the pointer at once lets the
  // next textChanged create a new timer.
  if (starts_.isEmpty() && clock_) {
    clock_->stop();
    clock_->deleteLater();
    clock_.clear();
  }
  // Emitted even when the last flash has just been removed, so that its cell can be repainted
  // without the band.
  Q_EMIT frame();
}

void TextChangeAnimation::forget(const QString& code) {
  for (auto it = starts_.begin(); it != starts_.end();) {
    if (it.key().code == code)
      it = starts_.erase(it);
    else
      ++it;
  }
}

// The timer is left running here and in forget; its next tick finds nothing to do and stops it.
void TextChangeAnimation::clear() { starts_.clear(); }

QColor TextChangeAnimation::highlight(const QColor& text, QRgb up, QRgb down) {
  const QRgb rgba = text.rgba();
  return rgba == up || rgba == down ? text : QColor(Qt::transparent);
}

void TextChangeAnimation::paintBand(QPainter& painter, const QRectF& cell, double t, const QColor& highlight) {
  if (t <= 0 || highlight.alpha() == 0) return;
  const double right = cell.left() + t * cell.width();
  // The same colour at zero alpha, so the band fades in without shifting hue. For a cell at 100,
  // 80 wide, t = 0.5 puts its right edge at 140.
  QColor clear = highlight;
  clear.setAlpha(0);
  QLinearGradient band(QPointF(cell.left(), 0), QPointF(right, 0));
  band.setColorAt(0, clear);
  band.setColorAt(1, highlight);
  painter.fillRect(QRectF(cell.left(), cell.top(), right - cell.left(), cell.height()), band);
}

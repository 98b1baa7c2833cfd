#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class ClockTimer;
class QPainter;
class QRectF;

// The change flash of quote cells: when a cell's text changes, a band in the
// text's rise or fall colour sweeps across the cell from left to right for
// 1 s. One clock serves every cell of a view and ticks only while some cell
// flashes; each flashing cell keeps just its start time, keyed by the row's
// code and the column. Cells that leave the view are forgotten.
class TextChangeAnimation final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDurationMs = 1000;
  static constexpr int kFrameMs = 16;

  explicit TextChangeAnimation(QObject* parent = nullptr);

  // Whether a cell that showed `before` flashes on showing `after`: never
  // from "", "0.00" or "0.00%", and only when the text changed.
  static bool flashes(const QString& before, const QString& after);

  // Cell (`code`, `column`) now shows `after` instead of `before`. A flash
  // under way runs on from where it stands; it does not restart.
  void textChanged(const QString& code, int column, const QString& before, const QString& after);
  // The sweep of the cell, in [0, 1); 0 when it is not flashing.
  double value(const QString& code, int column) const;
  bool isRunning() const { return !starts_.isEmpty(); }
  // The row of `code` left the view.
  void forget(const QString& code);
  void clear();

  // The band's colour: the text colour when it is exactly `up` or `down`,
  // else transparent (such a cell shows no flash).
  static QColor highlight(const QColor& text, QRgb up, QRgb down);
  // Shades [left, left + t·width] of `cell` from transparent to `highlight`.
  static void paintBand(QPainter& painter, const QRectF& cell, double t, const QColor& highlight);

 Q_SIGNALS:
  // Some flash moved: repaint the flashing cells.
  void frame();

 private:
  struct Key {
    QString code;
    int column;
    bool operator==(const Key&) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.code, key.column); }

  void tick();

  QHash<Key, qint64> starts_;
  QPointer<ClockTimer> clock_;
};

#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>

// The title row of a trade list table: each title as its model gives it,
// and, for sortable titles, a 12-wide sort mark after the text (first value
// of its pair: "down", second: "up", otherwise the default mark). A tap on a
// title runs its action; a check-box title shows the model's check state.
// Shared by the positions, open-orders and lending-pool lists.
class SortHeaderView final : public QHeaderView {
  Q_OBJECT
 public:
  explicit SortHeaderView(QWidget* parent = nullptr);

  // Makes `section` sortable through the pair (`first`, `second`).
  void setSortable(int section, int first, int second, std::function<void()> action);
  // A tap on `section` runs `action` (the title check box).
  void setAction(int section, std::function<void()> action);
  void setSortType(int sortType);
  int sortType() const { return sortType_; }
  // The mark `section` shows now (a picture path; empty when not sortable).
  QString markOf(int section) const;
  // The width `section` needs to show its title whole at the full size, each
  // of its lines on one line, with its insets and sort mark.
  int titleWidth(int section) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QSize sizeHint() const override;

 private:
  struct Sortable {
    int first = 0;
    int second = 0;
  };
  // How a title is painted in its section: at 13 px, shrunk (down to 10 px)
  // until its widest word fits, wrapped at spaces onto a second line.
  struct TitleLayout {
    QString title;
    QFont font;
    QRect text;  // the box the title wraps and aligns in
    int flags = 0;
    QRect mark;  // the sort mark's box; null when not sortable
  };
  TitleLayout titleLayout(int logicalIndex, const QRect& rect, const QFont& base) const;
  const QPixmap& picture(const QString& path) const;

  QHash<int, Sortable> sortable_;
  QHash<int, std::function<void()>> actions_;
  int sortType_ = 0;
  mutable QHash<QString, QPixmap> pictures_;
};

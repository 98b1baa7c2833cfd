#pragma once

#include <QObject>
#include <QRect>

class QTreeView;
class QWidget;

// The rows of an option list that paints each row as cells of one index (a
// tree view of one column) under column titles it paints in a strip of its
// own: the column is as wide as the view, or as the cells need where that is
// more, and then the rows scroll sideways over the option lists' strip, the
// titles with them. The strip shows only while the rows are wider than the
// view, and never over the least rows the view keeps in view (a low window
// scrolls the page instead, as the trade page's other lists do).
class SidewaysRows final : public QObject {
 public:
  using LeastWidth = int (*)();
  static constexpr int kLeastRows = 3;

  // Owned by `view`, whose rows are `rowHeight` high; `leastWidth` says what a row needs.
  SidewaysRows(QTreeView* view, QWidget* titles, int rowHeight, LeastWidth leastWidth);

  // The row the titles lie across, in the titles' coordinates.
  QRect titleRow() const;
  // Fits the column again, to the view or to what the cells need in the
  // language and font in force; and the strip's colours for the theme.
  void refit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fit();

  QTreeView* view_;
  QWidget* titles_;
  LeastWidth leastWidth_;
};

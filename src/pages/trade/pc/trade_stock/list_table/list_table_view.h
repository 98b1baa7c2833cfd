#pragma once

#include <QPointer>
#include <QTableView>

#include <functional>

class ListCellDelegate;
class QPropertyAnimation;
class SortHeaderView;

// The table of a trade list: rows 32 high, per-pixel scrolling both ways,
// the sortable title row and the cell delegate. It asks its layout for room
// to show its titles and three rows over the sideways bar: a page too low for
// them scrolls, never hides the list's data. It takes the keyboard focus;
// Up and Down (key-down only, repeats ignored) and row taps go to the
// callbacks, and `scrollToRow` glides the rows there in 200 ms.
class ListTableView final : public QTableView {
  Q_OBJECT
 public:
  explicit ListTableView(QWidget* parent = nullptr);

  // Every column's cells are cut with "…" where they lack room and show whole
  // on hover (the cell delegate's), whatever columns the model has.
  void setModel(QAbstractItemModel* model) override;

  QSize minimumSizeHint() const override;

  SortHeaderView* sortHeader() const { return header_; }
  ListCellDelegate* cellDelegate() const { return delegate_; }

  std::function<void()> onKeyUp;
  std::function<void()> onKeyDown;
  std::function<void(int row)> onRowTapped;
  // Runs before onRowTapped; answering true takes the tap (a link in the cell).
  std::function<bool(const QModelIndex& index, const QPoint& pos)> onCellTapped;

  // Takes the theme's colours again / the titles in the language in force.
  void restyle();
  void retitle();

  // Animates the vertical scroll to `row` × the row height.
  void scrollToRow(int row);
  // Where the running or last scroll ends.
  int scrollTarget() const { return scrollTarget_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  SortHeaderView* header_;
  ListCellDelegate* delegate_;
  QPointer<QPropertyAnimation> scroll_;
  int scrollTarget_ = 0;
};

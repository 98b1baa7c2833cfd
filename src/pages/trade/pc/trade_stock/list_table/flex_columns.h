#pragma once

#include <QList>
#include <QObject>

class QTableView;

// Column widths of a list table that fills its width: each column either a
// fixed number of pixels or a share of what the fixed ones leave, and never
// narrower than its title (a narrow table scrolls sideways). Fitted again
// whenever the table's viewport changes size or its titles change.
class FlexColumns final : public QObject {
 public:
  struct Width {
    int share = 0;  // used when `px` is 0
    int px = 0;
    int min = 0;  // what its cells need at least, besides its title
  };
  // Owned by `table`.
  static FlexColumns* install(QTableView* table, QList<Width> widths);

  void setWidths(QList<Width> widths);
  void fit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FlexColumns(QTableView* table, QList<Width> widths);

  QTableView* table_;
  QList<Width> widths_;
};

#pragma once

#include <QWidget>

class HistoryTableModel;
class ListTableView;

// One list of the history tab: a thin divider, the 32-high title row and
// the 32-high rows of its model (read only: taps do nothing). Tables of
// shares fill the width; the order records keep their pixel widths and
// scroll sideways, titles and rows together. The summary and the records end
// with a second divider.
class HistoryListPage final : public QWidget {
  Q_OBJECT
 public:
  // Registers the list's controller (which loads today's rows) and builds
  // the page over it.
  static HistoryListPage* create(int index, QWidget* parent = nullptr);

  // Takes over `model`.
  HistoryListPage(HistoryTableModel* model, bool closingDivider, QWidget* parent = nullptr);

  ListTableView* table() const { return table_; }
  HistoryTableModel* model() const { return model_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sizeColumns();
  void restyle();

  HistoryTableModel* model_;
  ListTableView* table_;
  QList<QWidget*> dividers_;
};

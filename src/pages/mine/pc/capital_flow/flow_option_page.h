#pragma once

#include <QListView>
#include <QStringList>

class QStringListModel;

// The record-type pop-up under the type box: rows 30 high, the chosen type
// on the highlight ground with a tick. A tap fires ProfitLossRecord with the
// row's text and index.
class FlowOptionPage final : public QListView {
 public:
  FlowOptionPage(const QStringList& texts, int chosenIndex, QWidget* parent);

  int chosenIndex() const { return chosen_; }
  // The tap on row `index`.
  void choose(int index);

 private:
  QStringListModel* model_;
  int chosen_;
};

#pragma once

#include <QWidget>

class CapitalFlowLogic;
class FlowHeader;
class FlowListModel;
class MineBox;
class OutlineButton;
class QLabel;
class QListView;

// The capital-flow tab: a head row (record type, date range, "查询") over
// the table of the last successful query. The record-type list opens under
// the type box; the date box opens the range picker.
class CapitalFlowPage final : public QWidget {
 public:
  // `logic`: a controller to register instead of the real one (tests).
  explicit CapitalFlowPage(QWidget* parent = nullptr, CapitalFlowLogic* logic = nullptr);

  CapitalFlowLogic* logic() const { return logic_; }
  MineBox* typeBox() const { return typeBox_; }
  MineBox* dateBox() const { return dateBox_; }
  OutlineButton* queryButton() const { return query_; }
  FlowHeader* header() const { return header_; }
  FlowListModel* model() const { return model_; }
  QListView* list() const { return list_; }

  // Opens the range picker on the state's range.
  void showDataRangeDialog();

 private:
  void refreshHead();
  void refreshRows();
  void openTypeList();
  void restyle();

  CapitalFlowLogic* logic_;
  QLabel* typeLabel_;
  QLabel* dateLabel_;
  MineBox* typeBox_;
  MineBox* dateBox_;
  OutlineButton* query_;
  FlowHeader* header_;
  FlowListModel* model_;
  QListView* list_;
};

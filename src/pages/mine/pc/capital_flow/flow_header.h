#pragma once

#include "pages/mine/pc/capital_flow/flow_table.h"

#include <QWidget>

// The header row of the capital-flow table: the listed type's column titles
// (translated when drawn) inside a full 1-pixel border, 32 high.
class FlowHeader final : public QWidget {
 public:
  explicit FlowHeader(QWidget* parent);

  void setColumns(const QList<FlowTable::Column>& columns);
  // The titles as shown now.
  QStringList titles() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<FlowTable::Column> columns_;
};

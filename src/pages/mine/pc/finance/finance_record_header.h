#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

// The title row of the records table: 32 high, a 1-pixel border, the
// translated column titles at the table's column widths.
class FinanceRecordHeader final : public QWidget {
 public:
  explicit FinanceRecordHeader(QWidget* parent);

  void setWidths(const QList<int>& widths);
  QStringList titles() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<int> widths_;
};

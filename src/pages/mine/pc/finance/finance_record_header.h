#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

// The title row of the records table: 32 high, a 1-pixel border, the
// translated column titles at the table's column widths. A title cut to its
// column shows whole as a tooltip on hover.
class FinanceRecordHeader final : public QWidget {
 public:
  explicit FinanceRecordHeader(QWidget* parent);

  void setWidths(const QList<int>& widths);
  QStringList titles() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where column `index`'s title is drawn.
  QRect titleRect(int index) const;

  QList<int> widths_;
};

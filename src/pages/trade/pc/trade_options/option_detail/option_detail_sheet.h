#pragma once

#include "pages/trade/pc/trade_options/option_detail/option_detail_rows.h"

#include <QList>
#include <QPair>
#include <QScrollArea>

class QLabel;
class QVBoxLayout;

// The scrolling sheet of a contract or receipt detail: the contract rows,
// then the exercise under review ("行权审核", when its id is not 0) and the
// exercise records ("行权记录", when there are any), five rows each. Rows
// are 25 high in 13-point text: the label takes two fifths after a 40
// indent, the value three fifths.
class OptionDetailSheet final : public QScrollArea {
 public:
  static constexpr int kRowHeight = 25;
  static constexpr int kFontSize = 13;
  static constexpr int kIndent = 40;
  static constexpr int kGap = 12;
  static constexpr int kTrailing = 10;
  static constexpr int kScrollBarWidth = 6;

  OptionDetailSheet(const QList<DetailRow>& rows, const OptionsPositionInfo& record, QWidget* parent = nullptr);

  // The value shown in the row labelled `labelKey` (the first such row), or
  // nothing when the sheet has no such row.
  std::optional<QString> valueOf(const QString& labelKey) const;
  // Every row's label key in order, exercise rows included.
  QStringList labelKeys() const;
  // The block headings shown ("行权审核", "行权记录").
  QStringList headings() const { return headings_; }
  // The scroll bar in the current theme's colours.
  void restyle();

 private:
  void addRow(QVBoxLayout* column, const DetailRow& row);
  void addHeading(QVBoxLayout* column, const QString& key, bool dot);

  QWidget* content_;
  QList<QPair<QString, QLabel*>> values_;
  QStringList headings_;
};

#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// What a list shows where it has no rows: a text ("暂无数据"), under the
// list's themed picture where it has one, centred in the list's room, in
// the column titles' colour.
class EmptyState : public QWidget {
 public:
  static constexpr int kImageWidth = 100;
  static constexpr int kGap = 12;
  static constexpr int kFontSize = 14;

  // `textKey`: the text's key in the text tables; `picture`: the name of a
  // themed picture, or none.
  EmptyState(QString textKey, QString picture, QWidget* parent = nullptr);

  // Picture, text and colours of the theme and language in force.
  void refresh();
  QString text() const;

 private:
  QString textKey_;
  QString picture_;
  QLabel* image_ = nullptr;
  QLabel* text_;
};

#pragma once

#include <QListView>
#include <QStringList>

#include <functional>

// A pop-up list of the money dialogs: one row 30 high per text, on the
// pop-up ground; a tap hands the row to `onChoose`.
class MoneyPopList : public QListView {
 public:
  static constexpr int kRowHeight = 30;

  MoneyPopList(const QStringList& rows, int textPx, std::function<void(int row)> onChoose, QWidget* parent);

  // The tap on `row`.
  void choose(int row);
  // 30 per row up to `maxRows` rows, else `tallest`.
  static int popupHeight(qsizetype count, int maxRows, int tallest);

 private:
  qsizetype count_;
  std::function<void(int)> onChoose_;
};

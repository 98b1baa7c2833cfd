#pragma once

#include "widgets/dialog/dialog.h"

#include <QList>
#include <QPointer>

class BaseDialogTitleBar;
class QLabel;
class QPushButton;
class TodayRateLogic;

// Today's rates: the eight customer rates of the day, loaded once when the
// dialog opens. Closed by its cross or "我已知晓"; a tap outside its box only
// takes the focus away.
class TodayRatePage final : public Dialog {
 public:
  // `logic`: a controller of the dialog's own (tests); its start loads the rates.
  explicit TodayRatePage(QWidget* window, TodayRateLogic* logic = nullptr);

  TodayRateLogic* logic() const;
  QLabel* rowLabel(int row) const { return labels_.at(row); }
  QLabel* rowValue(int row) const { return values_.at(row); }
  QPushButton* knownButton() const { return known_; }
  BaseDialogTitleBar* titleBar() const { return titleBar_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  // The controller goes with the dialog's close, so a reply after it touches nothing.
  void closeEvent(QCloseEvent* event) override;

 private:
  void refreshRows();

  QPointer<TodayRateLogic> logic_;
  BaseDialogTitleBar* titleBar_;
  QList<QLabel*> labels_;
  QList<QLabel*> values_;
  QPushButton* known_;
};

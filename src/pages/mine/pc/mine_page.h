#pragma once

#include "pages/mine/pc/mine_logic.h"

#include <QLabel>
#include <QList>
#include <QWidget>

// Page of the funds page: registers its controller and keeps the controller's state.
// Until the funds screens are built it shows the four units' live totals.
class MinePage : public QWidget {
  Q_OBJECT
 public:
  explicit MinePage(QWidget* parent = nullptr);

  MineState* state() const { return state_; }

 private:
  MineState* state_ = nullptr;
  QList<QLabel*> cells_;
};

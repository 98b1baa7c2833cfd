#pragma once

#include <QAbstractButton>

// A square check box of the financing dialogs: filled in the accent with a
// tick when ticked, an outline in grey when clear. The state is set by its
// owner (the controller's), a press only reports.
class FinanceCheckBox final : public QAbstractButton {
 public:
  explicit FinanceCheckBox(QWidget* parent);

  void setTicked(bool ticked);
  bool isTicked() const { return ticked_; }
  QColor shownColor() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool ticked_ = false;
};

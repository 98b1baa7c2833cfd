#pragma once

#include <QAbstractButton>

// A contract button of the records tab's action bar: page ground, rounded
// outline, label in the link colour while enabled and both in the muted
// colour otherwise. At least 65 × 34, wider for a longer label. A disabled
// button takes no press.
class FinanceActionButton final : public QAbstractButton {
 public:
  FinanceActionButton(const QString& text, QWidget* parent);

  // The enabled look whatever the state ("查看确认书").
  void setAlwaysEnabledLook(bool on);
  QColor labelColor() const;
  QColor borderColor() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool enabledLook() const { return isEnabled() || alwaysEnabledLook_; }
  bool alwaysEnabledLook_ = false;
};

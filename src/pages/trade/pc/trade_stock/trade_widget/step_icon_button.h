#pragma once

#include <QAbstractButton>

// The minus or plus button at an end of a number field: the sign painted in
// the field's text colour, centred in its box (no picture to go missing).
class StepIconButton final : public QAbstractButton {
 public:
  enum class Sign { Minus, Plus };

  StepIconButton(Sign sign, QWidget* parent = nullptr);

  Sign sign() const { return sign_; }
  void setInk(const QColor& ink);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Sign sign_;
  QColor ink_;
};

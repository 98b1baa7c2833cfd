#pragma once

#include "pages/trade/pc/trade_stock/trade_widget/entry_field_look.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class FocusNode;
class QLabel;
class StepIconButton;
class TextController;

// A labelled number field with a minus button at its left end and a plus
// button at its right end: the price and quantity rows of the order forms.
// It keeps no value of its own: the text lives in the form's text controller
// (program texts are shown as they come), every accepted edit goes to the
// change callback, and the buttons only report a step for the form to make.
class AddSubButtonPage final : public QWidget {
 public:
  struct Params {
    int fieldWidth = EntryMetrics::kPriceFieldWidth;  // 160 for prices, 200 for quantities
    int labelWidth = EntryMetrics::kLabelWidth;
    int height = EntryMetrics::kRowHeight;
    int fontSize = EntryMetrics::kFontPx;
    int gap = EntryMetrics::kGap;
    QString hint;
    EntryFieldLook look = EntryFieldLook::ofTheme();
    QString label;
    TextController* text = nullptr;  // the form's; may be null
    FocusNode* focus = nullptr;      // the form's; may be null
    std::function<void(const QString&)> onChanged;
    std::function<void(bool up)> onStep;  // false: minus, true: plus
    int decimals = 0;                     // 0: a whole-number field
  };

  explicit AddSubButtonPage(Params params, QWidget* parent = nullptr);

  // The input filters of a field with `decimals` decimals, in the order they run.
  static std::vector<InputFilterLineEdit::Filter> getFormatter(int decimals);

  // Texts and colours after a language or theme switch.
  void setLabel(const QString& label);
  void setHint(const QString& hint);
  void setLook(const EntryFieldLook& look);
  // The decimals the field admits from now on (a new security's).
  void setDecimals(int decimals);

  InputFilterLineEdit* field() const { return field_; }
  QLabel* labelBox() const { return label_; }
  StepIconButton* minusButton() const { return minus_; }
  StepIconButton* plusButton() const { return plus_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void restyle();
  void restyle(bool focused);
  void step(bool up);

  Params params_;
  QLabel* label_;
  InputFilterLineEdit* field_;
  StepIconButton* minus_;
  StepIconButton* plus_;
  QPointer<TextController> text_;
};

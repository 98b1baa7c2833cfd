/*
 * Lays out a label and a filtered number field with the step buttons inside it, and carries text
 * both ways between field and text controller. A user's edit passes the filters, is stored in the
 * controller and is then reported through onChanged; a text set by the form only travels from the
 * controller to the field. The step buttons change nothing here and just call onStep. Focus
 * changes are watched to redraw the outline.
 */
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"

#include "common/style_text.h"
#include "pages/main/text_controller.h"
#include "pages/trade/pc/trade_stock/trade_widget/focus_node_binding.h"
#include "pages/trade/pc/trade_stock/trade_widget/step_icon_button.h"
#include "utils/common/precision_limit_formatter.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/eliding.h"
#include "widgets/style/plain_styles.h"
#include "widgets/style/text_fitting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Whole-number fields still run the decimal rule (scale 2) for its leading-zero
// handling; their character filter has already dropped every point.
constexpr int kWholeNumberScale = 2;

}  // namespace

// The order matters: length first, then characters, then precision, which so sees only digits and,
// in a decimal field, points. With 0 decimals the point is filtered out and the precision rule
// runs at scale 2; with 3 decimals points pass and the scale is 3.
std::vector<InputFilterLineEdit::Filter> AddSubButtonPage::getFormatter(int decimals) {
  const PrecisionLimitFormatter precision(decimals != 0 ? decimals : kWholeNumberScale);
  return {
      InputFilterLineEdit::lengthLimit(EntryMetrics::kMaxFieldCharacters),
      InputFilterLineEdit::allowOnly(decimals != 0 ? QStringLiteral("[0-9.]") : QStringLiteral("[0-9]")),
      [precision](const InputFilterLineEdit::Value& oldValue, const InputFilterLineEdit::Value& newValue) {
        return precision.formatEditUpdate(oldValue, newValue);
      },
  };
}

AddSubButtonPage::AddSubButtonPage(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), text_(params_.text) {
  setFixedHeight(params_.height);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(params_.gap, 0, 0, 0);
  row->setSpacing(0);

  label_ = new QLabel(this);
  label_->setTextFormat(Qt::PlainText);
  label_->setFixedSize(params_.labelWidth, params_.height);
  label_->setFont(StyleText::pixelFont(params_.fontSize));
  row->addWidget(label_);

  field_ = new InputFilterLineEdit(this);
  field_->setFixedSize(params_.fieldWidth, params_.height);
  field_->setAlignment(Qt::AlignCenter);
  field_->setFont(StyleText::pixelFont(params_.fontSize));
  for (InputFilterLineEdit::Filter& filter : getFormatter(params_.decimals)) field_->addFilter(std::move(filter));
  field_->boundEntries(EntryMetrics::kMaxFieldCharacters);
  field_->installEventFilter(this);
  row->addWidget(field_);
  row->addStretch(1);

  minus_ = new StepIconButton(StepIconButton::Sign::Minus, field_);
  plus_ = new StepIconButton(StepIconButton::Sign::Plus, field_);
  // The tap boxes stay inside a field lower than they are.
  for (StepIconButton* button : {minus_, plus_}) button->setFixedHeight(qMin(EntryMetrics::kStepBox, params_.height));
  // Centres the buttons: a 26-px row has 26-px buttons at top 0, a 40-px row has 30-px ones at top
  // 5.
  const int top = (params_.height - minus_->height()) / 2;
  minus_->move(0, top);
  // Flush with the field's right end: a 160-px field puts the plus button at x = 130.
  plus_->move(params_.fieldWidth - EntryMetrics::kStepBox, top);
  connect(minus_, &QAbstractButton::clicked, this, [this] { step(false); });
  connect(plus_, &QAbstractButton::clicked, this, [this] { step(true); });

  if (text_) {
    field_->setText(text_->text());
    connect(text_, &TextController::textChanged, field_, [this](const QString& t) {
      // A user's edit comes back through this signal with the same text. Setting it again would
      // move the cursor to the end and clear the modified flag.
      if (t != field_->text()) field_->setText(t);
    });
  }
  field_->setOnChanged([this](const QString& t) {
    // QLineEdit clears the modified flag in setText(), and only editing by the user sets it.
    // Without this test a text written by the form would be reported back to it as an edit.
    if (!field_->isModified()) return;  // the form's own text, not an edit
    // Stored before the callback runs, so that the form reads the new text from its controller.
    if (text_) text_->setText(t);
    safeCall(params_.onChanged, "number field change", t);
  });
  FocusNodeBinding::bind(field_, params_.focus);

  setLabel(params_.label);
  setHint(params_.hint);
  restyle();
}

void AddSubButtonPage::setLabel(const QString& label) {
  params_.label = label;
  TextFitting::setLabel(label_, label, StyleText::pixelFont(params_.fontSize), params_.labelWidth);
}

void AddSubButtonPage::setHint(const QString& hint) {
  params_.hint = hint;
  // The field keeps its width between the step buttons; a longer (English)
  // hint shows cut, whole as the tooltip.
  Eliding::setPlaceholder(field_, hint);
}

void AddSubButtonPage::setLook(const EntryFieldLook& look) {
  params_.look = look;
  restyle();
}

void AddSubButtonPage::setDecimals(int decimals) {
  if (decimals == params_.decimals) return;
  params_.decimals = decimals;
  // Filters add up, so the old set has to go first: otherwise a field going from 2 to 3 decimals
  // would still be held to 2.
  field_->clearFilters();
  for (InputFilterLineEdit::Filter& filter : getFormatter(decimals)) field_->addFilter(std::move(filter));
}

void AddSubButtonPage::restyle() { restyle(field_->hasFocus()); }

void AddSubButtonPage::restyle(bool focused) {
  label_->setStyleSheet(PlainStyles::textOverParent(params_.look.label));
  params_.look.apply(field_, focused, EntryMetrics::kStepBox, EntryMetrics::kStepBox);
  minus_->setInk(params_.look.text);
  plus_->setInk(params_.look.text);
}

void AddSubButtonPage::step(bool up) { safeCall(params_.onStep, "number field step", up); }

// Redraws the outline by the event's type and passes the event on, so that the field still handles
// its own focus change.
bool AddSubButtonPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    restyle(event->type() == QEvent::FocusIn);
  return QWidget::eventFilter(watched, event);
}

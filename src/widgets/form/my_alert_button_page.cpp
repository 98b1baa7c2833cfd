/*
 * Lays out an optional title label and a ChooserBox in one row, and maps the options to the box's
 * look. options_ is the single source: setValue and setLook write to it first and then rebuild the
 * look through lookOf(), so the hint and the chosen value cannot show together.
 */
#include "widgets/form/my_alert_button_page.h"

#include "utils/translation/texts.h"
#include "widgets/form/my_alert_field_page.h"
#include "widgets/style/palette_colors.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

ChooserBox::Look lookOf(const MyAlertButtonOptions& options) {
  // An empty value means that nothing is chosen: the translated hint then takes its place in the
  // hint colour. The text is looked up at each call, so a change of language shows once the look
  // is set again.
  const bool chosen = !options.value.isEmpty();
  return ChooserBox::Look{chosen ? options.value : Texts::tr(QStringLiteral("请选择")),
                          chosen ? options.valueColor : options.hintColor, options.hintColor, options.borderColor,
                          options.fontSize};
}

}  // namespace

MyAlertButtonPage::MyAlertButtonPage(MyAlertButtonOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), box_(new ChooserBox(lookOf(options_), this)) {
  setFixedHeight(options_.height);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(options_.leadingWidth, 0, 0, 0);
  row->setSpacing(0);
  // Without a title no label is made and title_ stays null, which later code has to check.
  if (!options_.title.isEmpty()) {
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    applyTitleLook();
    row->addWidget(title_);
  }
  box_->setFixedSize(options_.fieldWidth, options_.height);
  box_->setEnabled(options_.enabled);
  box_->setCursor(options_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  box_->setOnTap(options_.onTap);
  row->addWidget(box_);
  // Takes up the spare width, so the title and the box stay at the leading edge.
  row->addStretch(1);
}

void MyAlertButtonPage::setValue(const QString& value) {
  if (value == options_.value) return;
  options_.value = value;
  box_->setLook(lookOf(options_));
}

// Takes over texts, colours, title width and font size. The height, the field width, the leading
// gap, the enabled state and the tap callback stay as built, and a row built without a title gets
// no label here.
void MyAlertButtonPage::setLook(const MyAlertButtonOptions& look) {
  options_.title = look.title;
  options_.titleWidth = look.titleWidth;
  options_.value = look.value;
  options_.titleColor = look.titleColor;
  options_.valueColor = look.valueColor;
  options_.hintColor = look.hintColor;
  options_.borderColor = look.borderColor;
  options_.fontSize = look.fontSize;
  if (title_) applyTitleLook();
  box_->setLook(lookOf(options_));
}

// Needs title_ to exist; both callers make sure of it.
void MyAlertButtonPage::applyTitleLook() {
  title_->setFixedWidth(options_.titleWidth);
  MyAlertFieldPage::fitTitle(title_, options_.title, options_.titleWidth, options_.height, options_.fontSize);
  PaletteColors::set(title_, QPalette::WindowText, options_.titleColor);
}

QWidget* MyAlertButtonPage::titleLabel() const { return title_; }

// The box's top-left corner in the coordinates of its top-level window, not of the screen.
QPoint MyAlertButtonPage::boxWindowPos() const { return box_->mapTo(window(), QPoint(0, 0)); }

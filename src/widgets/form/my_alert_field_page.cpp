/*
 * Builds a row from one options struct and keeps a copy that later calls read. The constructor
 * fixes sizes, filters, initial text and callbacks once, then runs applyLook, which also serves
 * setLook after that call has overwritten the title, hint and colours in the copy. Colours reach
 * the labels through palettes, but the box's text and frame colours sit inside its style sheet,
 * which is rebuilt on every look change.
 */
#include "widgets/form/my_alert_field_page.h"

#include "common/qd_colors.h"
#include "common/style_text.h"
#include "utils/common/precision_limit_formatter.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/regex_formatter.h"
#include "widgets/style/eliding.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/plain_styles.h"
#include "widgets/style/text_fitting.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

MyAlertFieldPage::MyAlertFieldPage(MyAlertFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), title_(new QLabel(this)), field_(new InputFilterLineEdit(this)) {
  setFixedHeight(options_.height);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(options_.leadingWidth, 0, 0, 0);
  row->setSpacing(0);

  title_->setTextFormat(Qt::PlainText);
  title_->setFixedWidth(options_.titleWidth);
  row->addWidget(title_);

  field_->setFixedSize(options_.fieldWidth, options_.height);
  QFont textFont = field_->font();
  textFont.setPixelSize(options_.textFontSize);
  field_->setFont(textFont);
  field_->setEnabled(options_.enabled);
  if (options_.obscured) field_->setEchoMode(QLineEdit::Password);
  row->addWidget(field_);
  row->addStretch(1);

  field_->limitLength(options_.maxLength);
  if (options_.isNumber) {
    field_->addFilter(
        InputFilterLineEdit::allowOnly(options_.allowDecimal ? QStringLiteral("[0-9.]") : QStringLiteral("[0-9]")));
    if (options_.keepsLeadingZero) {
      // With two decimal digits the pattern is ^[0-9]*(\.[0-9]{0,2})?$, which takes "007.25" and
      // the half-typed "12." but refuses "1.234". Without decimals it is digits only.
      const QString decimals =
          options_.allowDecimal ? QStringLiteral("(\\.[0-9]{0,%1})?").arg(options_.decimalDigits) : QString();
      field_->addFilter(RegexFormatter(QStringLiteral("^[0-9]*") + decimals + QStringLiteral("$")).filter());
    } else {
      const PrecisionLimitFormatter precision(options_.decimalDigits);
      // The formatter is captured by value because the filter runs long after this constructor has
      // returned.
      field_->addFilter([precision](const QDUtils::EditingValue& oldValue, const QDUtils::EditingValue& newValue) {
        return precision.formatEditUpdate(oldValue, newValue);
      });
    }
  }
  // The initial text goes in before onChanged is attached, so filling the row does not report an
  // edit to the caller.
  field_->setText(options_.text);
  field_->setOnChanged(options_.onChanged);
  field_->setOnTap(options_.onTap);

  if (options_.showSuffix) {
    // A child of the field, laid over its right end: with the default sizes it covers x 200 to
    // 240. Clicks pass through it, so the entry box still receives them there.
    suffix_ = new QLabel(options_.suffixText, field_);
    suffix_->setTextFormat(Qt::PlainText);
    suffix_->setAlignment(Qt::AlignCenter);
    suffix_->setFont(textFont);
    suffix_->setGeometry(options_.fieldWidth - options_.suffixWidth, 0, options_.suffixWidth, options_.height);
    suffix_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The style sheet already pads the right side by kPaddingH, so only the rest is added: 40 - 10
    // = 30 for the default suffix.
    field_->setTextMargins(0, 0, options_.suffixWidth - kPaddingH, 0);
  }
  applyLook();
}

// Copies only what applyLook can change on a built row. Taking the whole struct would make
// options() report sizes and limits that the widgets and filters do not have.
void MyAlertFieldPage::setLook(const MyAlertFieldOptions& look) {
  options_.title = look.title;
  options_.hintText = look.hintText;
  options_.titleColor = look.titleColor;
  options_.textColor = look.textColor;
  options_.hintColor = look.hintColor;
  options_.borderColor = look.borderColor;
  applyLook();
}

void MyAlertFieldPage::applyLook() {
  // Size and wrapping are reset first, since an earlier fitted title may have left a smaller font
  // or several lines.
  QFont titleFont = title_->font();
  titleFont.setPixelSize(options_.titleFontSize);
  title_->setFont(titleFont);
  title_->setWordWrap(false);
  PaletteColors::set(title_, QPalette::WindowText, options_.titleColor);
  if (options_.fitTitle) {
    fitTitle(title_, options_.title, options_.titleWidth, options_.height, options_.titleFontSize);
  } else {
    title_->setContentsMargins(0, 0, TextFitting::kLabelGap, 0);
    Eliding::setText(title_, options_.title);
  }

  Eliding::setPlaceholder(field_, options_.hintText);
  PaletteColors::set(field_, QPalette::PlaceholderText, options_.hintColor);
  field_->setStyleSheet(frameStyle());
  if (suffix_) {
    PaletteColors::set(suffix_, QPalette::WindowText, options_.titleColor);
  }
}

// Starts from `pixels` rather than the label's present size, so a title shrunk earlier can grow
// again when a shorter text arrives.
void MyAlertFieldPage::fitTitle(QLabel* title, const QString& text, int columnWidth, int height, int pixels) {
  QFont font = title->font();
  font.setPixelSize(pixels);
  TextFitting::setWrappingLabel(title, text, font, columnWidth, height);
}

QString MyAlertFieldPage::text() const { return field_->text(); }

int MyAlertFieldPage::verticalPadding() const {
  // A box lower than 30 centres its line instead of cutting the glyphs' tops.
  if (options_.height >= 30) return kPaddingV;
  QFont font;
  font.setPixelSize(options_.textFontSize);
  // Height 24 with a 17 px line gives (24 - 2 - 17) / 2 = 2. The bounds stop a very low box from
  // getting negative padding and a small font from exceeding kPaddingV.
  return qBound(0, (options_.height - 2 * kBorderWidth - QFontMetrics(font).height()) / 2, int(kPaddingV));
}

QString MyAlertFieldPage::frameStyle() const {
  // The first arg call fills %1 to %4 together; each later one fills the lowest number left, so
  // their order must follow %5 to %9.
  return QStringLiteral(
             "QLineEdit { color: %1; background: transparent; border: %5px solid %2; border-radius: %6px; "
             "padding: %7px %8px;%9 }"
             "QLineEdit:focus { border-color: %3; }"
             "QLineEdit:disabled { border-color: %4; }")
      .arg(StyleText::color(options_.textColor), StyleText::color(options_.borderColor),
           StyleText::color(QColor::fromRgba(kFocusBorder)), StyleText::color(QDColors::inputDisableBorder().color))
      .arg(kBorderWidth)
      .arg(kRadius)
      .arg(verticalPadding())
      .arg(kPaddingH)
      .arg(options_.obscured ? QLatin1Char(' ') + PlainStyles::passwordBullet() : QString());
}

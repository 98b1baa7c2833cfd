/*
 * Builds the styled controls of the settings forms and holds the input filters and width rules
 * that go with them. The builders create a widget under the given parent, size it, give it a
 * pixel-sized font or a picture, and return it for the caller to place. Theme colours are read
 * once, at build time, so a caller that outlives a theme change has to set the style sheet again.
 * Text fields get their input rule as a filter that compares the text before and after an edit.
 */
#include "pages/setting/setting_widgets.h"

#include "common/style_text.h"
#include "pages/setting/setting_style.h"
#include "utils/common/file_util.h"
#include "utils/translation/texts.h"
#include "widgets/style/button_styles.h"
#include "widgets/style/eliding.h"
#include "widgets/style/plain_styles.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kSwitchWidth = 38;
constexpr int kSwitchHeight = 23;
constexpr int kFieldPadding = 8;
constexpr int kLabelGap = 8;  // between a grown label's text and its field

// Whether every character of the edit result passes `keep`; else the edit is undone.
template <class Keep>
InputFilterLineEdit::Filter refuseUnless(Keep keep) {
  // The edit is taken or refused as a whole: pasting "12 34" under digitsOnly() gives back the old
  // value, not "1234". An empty new text passes, as the loop has nothing to refuse, so clearing a
  // field works under either filter.
  return [keep](const InputFilterLineEdit::Value& oldValue, const InputFilterLineEdit::Value& newValue) {
    for (const QChar c : newValue.text)
      if (!keep(c)) return oldValue;
    return newValue;
  };
}

// The value boxes and text fields of the settings forms.
PlainStyles::Boxed settingFieldBoxLook(const SettingStyle::Colors& colors) {
  return {colors.text, colors.boxBackground, colors.boxBorder, SettingStyle::kBoxRadius, kFieldPadding, {}};
}

}  // namespace

namespace SettingWidgets {

QWidget* sectionTitle(const QString& title, QWidget* parent, int height) {
  // The colours are a snapshot. The bar takes the fixed accent, so after a theme change only the
  // title label needs a new style sheet.
  const SettingStyle::Colors colors = SettingStyle::Colors::current();
  auto* row = new QWidget(parent);
  row->setFixedHeight(height);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QWidget(row);
  bar->setFixedSize(SettingStyle::kBarWidth, SettingStyle::kBarHeight);
  bar->setStyleSheet(PlainStyles::fill(QColor::fromRgba(SettingStyle::kAccent)));
  layout->addWidget(bar, 0, Qt::AlignVCenter);
  layout->addSpacing(SettingStyle::kBarGap);
  auto* text = new QLabel(title, row);
  text->setTextFormat(Qt::PlainText);
  // VersionInfoPage::rebuild() finds the label inside the returned row by this name; renaming it
  // here alone would stop the title from following language and theme.
  text->setObjectName(QStringLiteral("sectionTitle"));
  text->setFont(StyleText::pixelFont(SettingStyle::kTitleFontSize, false, text->font()));
  text->setStyleSheet(PlainStyles::text(colors.text));
  layout->addWidget(text, 0, Qt::AlignVCenter);
  // Takes up the spare width, so that bar and title stay at the left edge.
  layout->addStretch(1);
  return row;
}

QLabel* label(const QString& text, int width, QWidget* parent) {
  auto* out = new QLabel(text, parent);
  out->setTextFormat(Qt::PlainText);
  out->setObjectName(QStringLiteral("formLabel"));
  out->setFixedWidth(width);
  out->setFont(StyleText::pixelFont(SettingStyle::kTextFontSize, false, out->font()));
  out->setStyleSheet(PlainStyles::text(SettingStyle::Colors::current().text));
  return out;
}

QLabel* valueBox(const QString& text, int width, int height, QWidget* parent) {
  const SettingStyle::Colors colors = SettingStyle::Colors::current();
  auto* box = new QLabel(text, parent);
  // Without this QLabel guesses the format, and a value that looks like HTML would be shown as
  // rich text.
  box->setTextFormat(Qt::PlainText);
  box->setFixedSize(width, height);
  box->setFont(StyleText::pixelFont(SettingStyle::kTextFontSize, false, box->font()));
  box->setStyleSheet(PlainStyles::boxed("QLabel", settingFieldBoxLook(colors)));
  return box;
}

QPushButton* accentButton(const QString& text, int minWidth, int height, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  // Only a minimum, unlike the fixed height: a longer translated caption can widen the button.
  button->setMinimumWidth(minWidth);
  button->setFixedHeight(height);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(StyleText::pixelFont(SettingStyle::kTextFontSize, false, button->font()));
  ButtonStyles::Filled look;
  look.ground = QColor::fromRgba(SettingStyle::kAccent);
  look.text = QColor::fromRgba(FixedColors::kTextOnAccent);
  look.radius = SettingStyle::kBoxRadius;
  look.disabledText = QColor::fromRgba(FixedColors::kTextOnAccentDisabled);
  look.padding = QStringLiteral("0 10px");
  button->setStyleSheet(ButtonStyles::filled(look));
  return button;
}

InputFilterLineEdit* textField(const QString& hint, int width, int height, bool masked, QWidget* parent) {
  const SettingStyle::Colors colors = SettingStyle::Colors::current();
  auto* field = new InputFilterLineEdit(parent);
  Eliding::setPlaceholder(field, hint);
  field->setFixedSize(width, height);
  field->setFont(StyleText::pixelFont(SettingStyle::kTextFontSize, false, field->font()));
  // Goes in before the field is returned, so a caller's own filter, such as digitsOnly(), comes on
  // top of this one.
  field->addFilter(noWhitespace());
  if (masked) field->setEchoMode(QLineEdit::Password);
  PlainStyles::Boxed look = settingFieldBoxLook(colors);
  // Set for unmasked fields too, so the style sheet does not depend on the echo mode chosen above.
  look.extraRules = PlainStyles::passwordBullet();
  field->setStyleSheet(PlainStyles::boxed("QLineEdit", look));
  return field;
}

QPushButton* switchImage(bool on, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setFixedSize(kSwitchWidth, kSwitchHeight);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  // Same size as the button, so the picture fills it without a margin.
  button->setIconSize(QSize(kSwitchWidth, kSwitchHeight));
  button->setStyleSheet(ButtonStyles::bare());
  setSwitchImage(button, on);
  return button;
}

void setSwitchImage(QPushButton* image, bool on) {
  // The property keeps the state readable from the widget itself. The button is not checkable and
  // no click is connected here: whoever handles the click calls this again with the new state.
  image->setProperty("on", on);
  image->setIcon(QIcon(FileUtil::assetPath(on ? QStringLiteral("assets/pc/images/mine_trade_confirm_open.png")
                                              : QStringLiteral("assets/pc/images/mine_daytime_close.png"))));
}

InputFilterLineEdit::Filter noWhitespace() {
  return refuseUnless([](QChar c) { return !c.isSpace(); });
}

InputFilterLineEdit::Filter digitsOnly() {
  // Compares with the ASCII range because QChar::isDigit() would also accept the digits of other
  // scripts.
  return refuseUnless([](QChar c) { return c >= u'0' && c <= u'9'; });
}

int byLocale(int chinese, int other) { return Texts::isChineseLocale() ? chinese : other; }

int labelColumn(const QStringList& texts, int width) {
  if (Texts::isChineseLocale()) return width;
  // Measures with the pixel size label() uses; with another font the widths would not match the
  // labels drawn.
  const QFontMetrics metrics(StyleText::pixelFont(SettingStyle::kTextFontSize, false, QApplication::font("QLabel")));
  int widest = width;
  // With `width` 60, a text of 70 pixels gives 78, one of 55 gives 63, and one of 40 leaves 60. An
  // empty list gives `width` back.
  for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text) + kLabelGap);
  return widest;
}

// With `width` 200 and `room` 300, a label column of 120 leaves 180, and one of 80 leaves the full
// 200. A column wider than the room gives 0 instead of a negative width.
int fieldBehind(int labelWidth, int width, int room) { return std::max(0, std::min(width, room - labelWidth)); }

}  // namespace SettingWidgets

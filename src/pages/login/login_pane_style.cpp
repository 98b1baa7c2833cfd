/*
 * Builds the style sheets and titles of the sign-in panes by passing this namespace's colours and
 * sizes to the shared text styles, so that a colour changed in the header reaches every caller.
 */
#include "pages/login/login_pane_style.h"

#include "widgets/style/plain_styles.h"

#include <QLabel>

QString LoginPaneStyle::textStyle(QRgb colour, int fontSize) {
  return PlainStyles::sizedText(QColor::fromRgba(colour), fontSize);
}

QString LoginPaneStyle::linkStyle(int fontSize) {
  return PlainStyles::sizedText(QColor::fromRgba(kLink), fontSize, PlainStyles::Emphasis::Underline);
}

QLabel* LoginPaneStyle::title(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Keeps a text with angle brackets from being read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(PlainStyles::sizedText(QColor::fromRgba(kTitle), kTitleFontSize, PlainStyles::Emphasis::Bold));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

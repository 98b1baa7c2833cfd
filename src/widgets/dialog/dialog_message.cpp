/*
 * Shows wrapped plain text at a given pixel size in the theme's colour, and can place itself in a
 * dialog's column.
 */
#include "widgets/dialog/dialog_message.h"

#include "common/theme_colors.h"
#include "widgets/style/palette_colors.h"

#include <QVBoxLayout>

DialogMessage::DialogMessage(const QString& content, int fontSize, QWidget* parent) : QLabel(content, parent) {
  setWordWrap(true);
  // Messages may hold server texts: never interpret them as markup.
  setTextFormat(Qt::PlainText);
  QFont font = this->font();
  font.setPixelSize(fontSize);
  setFont(font);
  PaletteColors::set(this, QPalette::WindowText, ThemeColors::current().textPrimary);
}

DialogMessage* DialogMessage::addTo(QVBoxLayout* column, QWidget* panel, const QString& content, int fontSize,
                                    const QMargins& insets) {
  // The panel is the label's parent and owns it; the box holds only its placement and passes to
  // the column.
  auto* message = new DialogMessage(content, fontSize, panel);
  auto* box = new QVBoxLayout;
  box->setContentsMargins(insets);
  box->addWidget(message);
  column->addLayout(box);
  return message;
}

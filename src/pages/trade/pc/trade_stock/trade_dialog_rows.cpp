/*
 * Supplies the building blocks the order dialogs share: styled labels, caption-and-value pairs,
 * the pair of buttons and the cutting of long text. The widgets are created under the parent
 * passed in, which owns them, and the layouts only place them. Nothing is kept between calls.
 */
#include "pages/trade/pc/trade_stock/trade_dialog_rows.h"

#include "common/theme_colors.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/style/palette_colors.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>

namespace TradeDialogRows {

QLabel* label(QWidget* parent, const QString& text, const QColor& color, int fontSize) {
  auto* out = new QLabel(text, parent);
  // By default QLabel guesses the format, and a text that looks like markup would be rendered as
  // rich text.
  out->setTextFormat(Qt::PlainText);
  QFont font = out->font();
  font.setPixelSize(fontSize);
  out->setFont(font);
  PaletteColors::set(out, QPalette::WindowText, color);
  return out;
}

QLabel* addPair(QHBoxLayout* row, QWidget* parent, const QString& caption, const QString& value,
                const QColor& valueColor, int fontSize) {
  row->addWidget(label(parent, caption, ThemeColors::current().keys.HASH_COLOR_C5CDD8_555555, fontSize));
  QLabel* out = label(parent, value, valueColor, fontSize);
  // The stretch of 1 gives the row's spare width to the value, while the caption keeps its own.
  row->addWidget(out, 1);
  return out;
}

Buttons addCancelAndConfirm(QVBoxLayout* column, QWidget* panel, QWidget* dialog, int spacing, int bottom) {
  const ThemeColors& colors = ThemeColors::current();
  auto* row = new QHBoxLayout;
  row->setSpacing(spacing);
  row->addStretch(1);
  Buttons out{new DialogButton(Texts::tr(QStringLiteral("取消")), colors.inputBorder, colors.textPrimary, panel),
              DialogButton::confirm(panel)};
  for (DialogButton* button : {out.cancel, out.confirm}) {
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  row->addStretch(1);
  column->addLayout(row);
  column->addSpacing(bottom);
  QObject::connect(out.cancel, &QPushButton::clicked, dialog, &QWidget::close);
  return out;
}

// Breaks the text with QTextLayout and counts how many characters the kept lines use up. `lines`
// must be at least 1, since the cut works on the last kept line.
QString elideToLines(const QString& text, const QFont& font, int width, int lines) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList kept;
  int consumed = 0;
  while (kept.size() < lines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width has to be set before the length is read, as it decides how many characters the
    // line holds.
    line.setLineWidth(width);
    kept.append(text.mid(line.textStart(), line.textLength()));
    consumed = line.textStart() + line.textLength();
  }
  layout.endLayout();
  if (consumed >= text.size()) return text;
  // Cut the last kept line so that it ends in "…" within the width.
  const QFontMetrics metrics(font);
  // The unused rest is joined on first so that the line is too wide and gets its "…". With 45
  // characters, 10 to a line and 3 lines, characters 20 to 44 are cut to one width.
  kept.last() = metrics.elidedText(kept.last() + text.mid(consumed), Qt::ElideRight, width);
  return kept.join(QLatin1Char('\n'));
}

}  // namespace TradeDialogRows

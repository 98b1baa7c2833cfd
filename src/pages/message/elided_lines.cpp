/*
 * Lays text out line by line with QTextLayout until the text or the line allowance runs out, then
 * squeezes the remainder into the last line.
 */
#include "pages/message/elided_lines.h"

#include <QFontMetrics>
#include <QTextLayout>

QStringList ElidedLines::layout(const QString& text, const QFont& font, int width, int maxLines) {
  QStringList lines;
  if (width <= 0 || maxLines <= 0 || text.isEmpty()) return lines;
  QString flow = text;
  // QTextLayout breaks at the line separator character, not at a newline.
  flow.replace(u'\n', QChar::LineSeparator);
  QTextLayout layout(flow, font);
  layout.beginLayout();
  while (lines.size() < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (lines.size() == maxLines - 1) {
      // The last line takes whatever is left, on one line, elided.
      QString rest = flow.mid(line.textStart());
      // The elided remainder must stay on one line, so its breaks become spaces.
      rest.replace(QChar::LineSeparator, u' ');
      lines << QFontMetrics(font).elidedText(rest.trimmed(), Qt::ElideRight, width);
      break;
    }
    lines << flow.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
  }
  layout.endLayout();
  return lines;
}

/*
 * Lets a text document parse the HTML, then removes picture placeholders before skipping leading
 * white space, so blanks behind an opening picture go too.
 */
#include "pages/message/notice_preview.h"

#include "widgets/html/quiet_text_document.h"

QString NoticePreview::text(const QString& html) {
  QuietTextDocument document;
  document.setHtml(html);
  QString plain = document.toPlainText();
  plain.remove(QChar::ObjectReplacementCharacter);
  qsizetype start = 0;
  while (start < plain.size() && plain.at(start).isSpace()) ++start;
  return plain.mid(start);
}

/*
 * Sends a text to a widget as key events, as one input-method commit or through the clipboard, and
 * names each way for test messages.
 */
#include "support/text_entry.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

const char* TextEntry::name(Way way) {
  switch (way) {
    case Way::Typed: return "typed";
    case Way::Composed: return "composed";
    case Way::Pasted: return "pasted";
  }
  // Reached only by a value outside the enum; without a default case, compilers can warn when a
  // new way is not handled above.
  return "";
}

void TextEntry::enter(QWidget* widget, const QString& text, Way way) {
  widget->setFocus();
  switch (way) {
    case Way::Typed:
      for (qsizetype i = 0; i < text.size();) {
        // For "a" followed by an emoji the size is 3: one unit is sent at i = 0, two at i = 1, and
        // the loop ends at 3. A high surrogate that ends the text goes alone.
        const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString codePoint = text.mid(i, units);
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, codePoint, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, codePoint, Qt::NoModifier);
        i += units;
      }
      break;
    case Way::Composed: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      // sendEvent delivers before it returns, so the event can live on the stack.
      QCoreApplication::sendEvent(widget, &commit);
      break;
    }
    case Way::Pasted:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
      break;
  }
}

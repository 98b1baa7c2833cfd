#pragma once

#include <QTextDocument>

// A text document for server HTML that fetches and reads nothing: every
// image, style sheet or other resource it names stays empty, whatever its
// address (web, local file, data, resource). Pictures keep only the room the
// HTML gives them; nothing is drawn there.
class QuietTextDocument final : public QTextDocument {
 public:
  explicit QuietTextDocument(QObject* parent = nullptr);

  // Puts the picture stand-in on the current layout (a text view replaces
  // the layout when the document is set on it).
  void muteImages();

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

#include "widgets/html/quiet_text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextImageFormat>
#include <QVariant>

namespace {

// Stands in for pictures: Qt's own picture handler falls back to reading the
// picture's name as a local file, which a server body must never make us do.
class SilentImageHandler final : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  using QObject::QObject;

  QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
    const QTextImageFormat image = format.toImageFormat();
    return QSizeF(qMax(0.0, image.width()), qMax(0.0, image.height()));
  }
  void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};

}  // namespace

QuietTextDocument::QuietTextDocument(QObject* parent) : QTextDocument(parent) { muteImages(); }

void QuietTextDocument::muteImages() {
  documentLayout()->registerHandler(QTextFormat::ImageObject, new SilentImageHandler(this));
}

QVariant QuietTextDocument::loadResource(int, const QUrl&) {
  // Deliberately not the base class: it would read local files.
  return {};
}

#include "quiet_text_document.moc"

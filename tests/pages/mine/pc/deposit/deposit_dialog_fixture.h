#pragma once

#include "../money/money_dialog_fixture.h"

#include "api_funds/upload_store.h"
#include "support/fakes/fake_file_dialog.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

// The deposit dialogs against the in-process broker, with picture files in
// a temporary folder and the file dialog answered by the test.
class DepositDialogFixture : public MoneyDialogFixture {
 protected:
  static inline const QString kUploadPath = QStringLiteral("FinanceAppAPI/upload/uploadFile");

  // A real picture `side` pixels square, as a PNG file's bytes.
  static QByteArray pngBytes(int side = 8) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0x99));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }
  // A file of `bytes` named `name` in the test's folder.
  QString pictureFile(const QString& name, const QByteArray& bytes) {
    const QString path = files.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
  }
  QString pictureFile(const QString& name) { return pictureFile(name, pngBytes()); }
  qsizetype storedCount() { return UploadStore::of(broker()).stored().size(); }

  QTemporaryDir files;
  FakeFileDialog fileDialog;
};

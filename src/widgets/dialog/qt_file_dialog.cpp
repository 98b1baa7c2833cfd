#include "widgets/dialog/qt_file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

std::optional<QString> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace

std::optional<QString> QtFileDialog::open(const QString& title, const QString& filter) {
  return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter));
}

std::optional<QString> QtFileDialog::save(const QString& title, const QString& suggestedName) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Only the name part of the suggestion is offered, inside the folder.
  const QString name = QFileInfo(suggestedName).fileName();
  return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), title, QDir(folder).filePath(name)));
}

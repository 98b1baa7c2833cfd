/*
 * Runs file dialogs modally and returns the chosen path, or nothing when the dialog is dismissed
 * or destroyed. open() and save() configure a dialog and pass it to run(), which lists it in open_
 * while its event loop runs so that closeAll() can reach it.
 */
#include "widgets/dialog/qt_file_dialog.h"

#include "widgets/overlay/loading_cover.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

std::optional<QString> QtFileDialog::open(const QString& title, const QString& filter) {
  auto* dialog = new QFileDialog(LoadingCover::windowBelow(QApplication::activeWindow()), title, QString(), filter);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  return run(dialog);
}

std::optional<QString> QtFileDialog::save(const QString& title, const QString& suggestedName) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Only the name part of the suggestion is offered, inside the folder.
  const QString name = QFileInfo(suggestedName).fileName();
  auto* dialog =
      new QFileDialog(LoadingCover::windowBelow(QApplication::activeWindow()), title, QDir(folder).filePath(name));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  return run(dialog);
}

std::optional<QString> QtFileDialog::run(QFileDialog* dialog) {
  const QPointer<QFileDialog> alive(dialog);
  open_.append(alive);
  const int result = dialog->exec();
  open_.removeAll(alive);
  // The dialog may have been deleted during exec(), so the guarded pointer is checked before the
  // raw one is used.
  if (!alive) return std::nullopt;
  const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
  delete dialog;
  // A rejected dialog and an empty selection both end up as an empty path, and so as no answer.
  if (path.isEmpty()) return std::nullopt;
  return path;
}

void QtFileDialog::closeAll() {
  // Most recent first, as a person would close them.
  const QList<QPointer<QFileDialog>> shown = open_;
  // Walks a copy, so changes to open_ cannot disturb the loop; dialogs already deleted read as
  // null.
  for (auto it = shown.crbegin(); it != shown.crend(); ++it)
    if (*it) (*it)->reject();
}

#pragma once

#include "utils/seams/file_dialog.h"

#include <QList>
#include <QPointer>

class QFileDialog;

// The platform's file dialogs over the active window; the shell installs it
// at start-up. It keeps the dialogs it runs, so that closeAll can end them
// from inside their own event loops.
class QtFileDialog final : public IFileDialog {
 public:
  std::optional<QString> open(const QString& title, const QString& filter) override;
  std::optional<QString> save(const QString& title, const QString& suggestedName) override;
  void closeAll() override;

 private:
  // Runs `dialog` (made on the heap: the window it belongs to may be closed
  // and deleted inside its event loop, and it with it) and answers its path.
  std::optional<QString> run(QFileDialog* dialog);

  QList<QPointer<QFileDialog>> open_;
};

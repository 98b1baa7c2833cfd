#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/file_dialog.h"

#include <QStringList>

#include <functional>

// Installed while it lives; records every dialog ("open:title|filter",
// "save:title|suggested name") and answers `answer` (nothing: cancelled).
//
// With `whileOpen` set, a dialog stays open while it runs, as a real modal
// one does: the dialog turns an event loop of its own and `whileOpen` runs
// inside it (what happens while the customer looks at the dialog: a
// kick-out, say), then the customer answers. A dialog closeAll() closed
// meanwhile answers nothing, unless the customer's press came in the same
// turn as the close (`pressedAsClosed`): then it answers all the same.
class FakeFileDialog final : public InstalledFake<IFileDialog, &Seams::setFileDialog> {
 public:
  std::optional<QString> open(const QString& title, const QString& filter) override;
  std::optional<QString> save(const QString& title, const QString& suggestedName) override;
  void closeAll() override;

  QStringList asked;
  std::optional<QString> answer;
  std::function<void()> whileOpen;
  bool pressedAsClosed = false;
  // Dialogs that closeAll() found open.
  int closed = 0;

 private:
  std::optional<QString> run();

  bool open_ = false;
  bool closedWhileOpen_ = false;
};

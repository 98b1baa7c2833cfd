#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/file_dialog.h"

#include <QStringList>

// Installed while it lives; records every dialog ("open:title|filter",
// "save:title|suggested name") and answers `answer` (nothing: cancelled).
class FakeFileDialog final : public InstalledFake<IFileDialog, &Seams::setFileDialog> {
 public:
  std::optional<QString> open(const QString& title, const QString& filter) override;
  std::optional<QString> save(const QString& title, const QString& suggestedName) override;

  QStringList asked;
  std::optional<QString> answer;
};

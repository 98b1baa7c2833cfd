#pragma once

#include "utils/seams/file_dialog.h"

// The platform's file dialogs over the active window; the shell installs it
// at start-up.
class QtFileDialog final : public IFileDialog {
 public:
  std::optional<QString> open(const QString& title, const QString& filter) override;
  std::optional<QString> save(const QString& title, const QString& suggestedName) override;
};

#pragma once

#include <QString>

#include <optional>

// The platform's file dialogs: a file to read (limited by a name filter such
// as "PDF (*.pdf)") and a place to save to. Each answers the chosen path, or
// nothing when the user cancels.
//
// They are modal: each turns an event loop of its own until answered, and
// anything may happen inside it (a session's end deleting the page and the
// controller that asked). Whoever asks checks that it is still there and
// open before it goes on (QDLogic::askModal).
class IFileDialog {
 public:
  virtual ~IFileDialog() = default;
  virtual std::optional<QString> open(const QString& title, const QString& filter) = 0;
  // `suggestedName` is offered in the user's documents folder.
  virtual std::optional<QString> save(const QString& title, const QString& suggestedName) = 0;
  // Closes every dialog open now; each answers nothing, as cancelled.
  virtual void closeAll() = 0;
};

namespace Seams {
IFileDialog& fileDialog();
IFileDialog* setFileDialog(IFileDialog* instance);
}  // namespace Seams

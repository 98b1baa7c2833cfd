/*
 * Provides the file dialog slot and its console default, which logs the title and answers as if
 * the user had cancelled, so callers follow their ordinary cancel path.
 */
#include "utils/seams/file_dialog.h"

#include "utils/seams/seam_slot.h"

#include <QDebug>

namespace {

// Without a window there is nobody to ask: every dialog counts as cancelled.
class ConsoleFileDialog final : public IFileDialog {
 public:
  std::optional<QString> open(const QString& title, const QString&) override {
    qInfo().noquote() << "[file dialog] no dialog installed:" << title;
    return std::nullopt;
  }
  std::optional<QString> save(const QString& title, const QString&) override {
    qInfo().noquote() << "[file dialog] no dialog installed:" << title;
    return std::nullopt;
  }
  // Nothing to close: open and save return at once, without an event loop.
  void closeAll() override {}
};

}  // namespace

IFileDialog& Seams::fileDialog() { return seamSlot<IFileDialog, ConsoleFileDialog>().get(); }
IFileDialog* Seams::setFileDialog(IFileDialog* instance) {
  return seamSlot<IFileDialog, ConsoleFileDialog>().set(instance);
}

#include "utils/seams/window_frame.h"

#include "utils/seams/seam_slot.h"

#include <QDebug>

namespace {

// Before the shell installs the real window there is nothing to size; say so
// on the console so that a call made too early is visible.
class ConsoleWindowFrame final : public IWindowFrame {
 public:
  void setMinimumSize(const QSize& size) override { qInfo() << "[window] no window; minimum size" << size; }
  void setSize(const QSize& size) override { qInfo() << "[window] no window; size" << size; }
  void center() override { qInfo() << "[window] no window; centre"; }
  void setTitle(const QString& title) override { qInfo().noquote() << "[window] no window; title" << title; }
  void show() override { qInfo() << "[window] no window; show"; }
};

SeamSlot<IWindowFrame>& slot() {
  static ConsoleWindowFrame fallback;
  static SeamSlot<IWindowFrame> instance(&fallback);
  return instance;
}

}  // namespace

IWindowFrame& Seams::windowFrame() { return slot().get(); }
IWindowFrame* Seams::setWindowFrame(IWindowFrame* instance) { return slot().set(instance); }

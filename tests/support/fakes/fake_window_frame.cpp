#include "support/fakes/fake_window_frame.h"

#include "support/fakes/seam_journal.h"

namespace {

QString text(const QSize& size) { return QString("%1x%2").arg(size.width()).arg(size.height()); }

}  // namespace

void FakeWindowFrame::record(const QString& call) {
  calls.append(call);
  SeamJournal::append("window:" + call);
}

void FakeWindowFrame::setMinimumSize(const QSize& s) {
  minimumSize = s;
  record("minimumSize:" + text(s));
}

void FakeWindowFrame::setSize(const QSize& s) {
  size = s;
  record("size:" + text(s));
}

void FakeWindowFrame::center() {
  ++centerCount;
  record("center");
}

void FakeWindowFrame::setTitle(const QString& t) {
  title = t;
  record("title:" + t);
}

void FakeWindowFrame::show() {
  shown = true;
  record("show");
}

void FakeWindowFrame::showNormal() {
  maximized = false;
  record("showNormal");
}

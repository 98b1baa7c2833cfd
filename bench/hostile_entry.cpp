// Length-limited fields after a hostile paste, as the customer meets them:
// a 20-character row of the dialog forms (MyAlertFieldPage) given one letter
// under 32,767 combining marks, and the card details box (MyBankOtherPage,
// 300 characters) given 300 letters under 3,332 marks each, a million units.
// BM_HostilePaste times the paste (Ctrl+V, then the window painted);
// BM_KeystrokeAfterHostilePaste a key typed into what the paste left and
// erased again, each painted. BM_HostileEntryFreshProcess does the paste and
// one key in a fresh process: its iteration time is that key's wall time,
// its counters the paste's and the key's CPU time on the interface thread.
#include "cpu_time.h"
#include "fresh_process.h"
#include "pages/mine/pc/account/bank_card/card_form/my_bank_other_page.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace hostile_entry_bench {
namespace {

QString letterUnderMarks(int marks) { return u'a' + QString(marks, QChar(0x0301)); }

// A field in a window of its own, and what its form last received.
struct Entry {
  QWidget window;
  QWidget* editor = nullptr;
  std::function<void()> clear;
  qsizetype received = 0;
  QString paste;

  void key(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(editor, &release);
    window.repaint();
  }
  void pasteIt() {
    QGuiApplication::clipboard()->setText(paste);
    key(Qt::Key_V, Qt::ControlModifier);
  }
};

std::unique_ptr<Entry> alertField() {
  auto entry = std::make_unique<Entry>();
  MyAlertFieldOptions options;
  options.title = QStringLiteral("银行名称");
  options.titleColor = options.textColor = options.hintColor = options.borderColor = Qt::gray;
  Entry* e = entry.get();
  options.onChanged = [e](const QString& text) { e->received = text.size(); };
  auto* page = new MyAlertFieldPage(options, &entry->window);
  entry->editor = page->field();
  entry->clear = [page] { page->field()->clear(); };
  entry->paste = letterUnderMarks(32767);
  return entry;
}

std::unique_ptr<Entry> detailsBox() {
  auto entry = std::make_unique<Entry>();
  Entry* e = entry.get();
  MyBankOtherPage::Callbacks callbacks;
  callbacks.onChanged = [e](const QString& text) { e->received = text.size(); };
  auto* page = new MyBankOtherPage(QString(), callbacks, &entry->window);
  entry->editor = page->editor();
  entry->clear = [page] { page->editor()->clear(); };
  entry->paste = letterUnderMarks(3332).repeated(MyBankOtherPage::kMaxLength);
  return entry;
}

using MakeEntry = std::unique_ptr<Entry> (*)();

std::unique_ptr<Entry> shown(MakeEntry make) {
  std::unique_ptr<Entry> entry = make();
  entry->window.resize(420, 200);
  entry->window.show();
  entry->editor->setFocus();
  return entry;
}

void BM_HostilePaste(benchmark::State& state, MakeEntry make) {
  const std::unique_ptr<Entry> entry = shown(make);
  for (auto _ : state) {
    state.PauseTiming();
    entry->clear();
    state.ResumeTiming();
    entry->pasteIt();
  }
  state.counters["kept_units"] = double(entry->received);
}
BENCHMARK_CAPTURE(BM_HostilePaste, alert_field, alertField)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostilePaste, details_box, detailsBox)->Unit(benchmark::kMillisecond);

void BM_KeystrokeAfterHostilePaste(benchmark::State& state, MakeEntry make) {
  const std::unique_ptr<Entry> entry = shown(make);
  entry->pasteIt();
  for (auto _ : state) {
    entry->key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    entry->key(Qt::Key_Backspace, Qt::NoModifier);
  }
  state.counters["kept_units"] = double(entry->received);
}
BENCHMARK_CAPTURE(BM_KeystrokeAfterHostilePaste, alert_field, alertField)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeAfterHostilePaste, details_box, detailsBox)->Unit(benchmark::kMillisecond);

double threadCpuMs() { return double(CpuTime::threadNs()) / 1e6; }

FreshProcess::Figures freshEntry(MakeEntry make) {
  const std::unique_ptr<Entry> entry = shown(make);
  QApplication::processEvents();
  double cpu = threadCpuMs();
  entry->pasteIt();
  const double pasteCpuMs = threadCpuMs() - cpu;
  QElapsedTimer wall;
  wall.start();
  cpu = threadCpuMs();
  entry->key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  return {{QStringLiteral("key_wall_ms"), double(wall.nsecsElapsed()) / 1e6},
          {QStringLiteral("key_cpu_ms"), threadCpuMs() - cpu},
          {QStringLiteral("paste_cpu_ms"), pasteCpuMs},
          {QStringLiteral("kept_units"), double(entry->received)}};
}
const bool alertFieldAdded = FreshProcess::add("hostile_entry_alert_field", [] { return freshEntry(alertField); });
const bool detailsBoxAdded = FreshProcess::add("hostile_entry_details_box", [] { return freshEntry(detailsBox); });

void BM_HostileEntryFreshProcess(benchmark::State& state, const char* step) {
  FreshProcess::measure(state, step, QStringLiteral("key_wall_ms"));
}
BENCHMARK_CAPTURE(BM_HostileEntryFreshProcess, alert_field, "hostile_entry_alert_field")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileEntryFreshProcess, details_box, "hostile_entry_details_box")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hostile_entry_bench

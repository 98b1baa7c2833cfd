// Text fields given a hostile paste, as the customer meets them: the text is
// put on the clipboard and the field's own paste takes it (the slot its
// context menu's Paste calls), then the window is painted. The fields: the
// title bar's search, a 20-character row of the dialog forms
// (MyAlertFieldPage) and the order form's price field (which keeps digits
// only), each given one letter under 30,000 combining marks, and the card details
// box (MyBankOtherPage, 300 characters) given 300 letters under 3,332 marks
// each, a million units.
// BM_HostilePaste times the paste and the paint; BM_KeystrokeAfterHostilePaste
// a key typed into what the paste left and erased again, each painted.
// BM_HostileEntryFreshProcess does the paste and one key in a fresh process:
// its iteration time is the paste's wall time with its paint, its counters
// that key's wall time and both CPU times on the interface thread. The steps
// hostile_entry_<field> and plain_entry_<field> (a paste of one letter) are
// whole processes for a meter outside the program to compare.
#include "cpu_time.h"
#include "fresh_process.h"
#include "pages/main/stock_search.h"
#include "pages/main/stock_search_field.h"
#include "pages/mine/pc/account/bank_card/card_form/my_bank_other_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/add_sub_button_page.h"
#include "services/bean/market/resp_stock_search.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/my_alert_field_page.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace hostile_entry_bench {
namespace {

constexpr int kMarks = 30'000;

QString underMarks(QChar base, int marks) { return base + QString(marks, QChar(0x0301)); }

// A field in a window of its own, and what its form last received.
struct Entry {
  QWidget window;
  QWidget* editor = nullptr;
  std::function<void()> clear;
  std::function<qsizetype()> kept;
  QString paste;

  void key(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(editor, &release);
    window.repaint();
  }
  // The field's own paste, as its context menu calls it, then the paint.
  void pasteIt() {
    QGuiApplication::clipboard()->setText(paste);
    QMetaObject::invokeMethod(editor, "paste", Qt::DirectConnection);
    window.repaint();
  }
};

// The title bar's search field over no universe, its server answering nothing.
std::unique_ptr<Entry> titleSearch() {
  auto entry = std::make_unique<Entry>();
  auto* search = new StockSearch(
      nullptr, [](QObject*, const QString&, auto done) { done(std::nullopt); }, &entry->window);
  auto* field = new StockSearchField(search, nullptr, nullptr, &entry->window);
  entry->editor = field;
  entry->clear = [field] { field->clear(); };
  entry->kept = [field] { return field->text().size(); };
  entry->paste = underMarks(u'a', kMarks);
  return entry;
}

std::unique_ptr<Entry> alertField() {
  auto entry = std::make_unique<Entry>();
  MyAlertFieldOptions options;
  options.title = QStringLiteral("银行名称");
  options.titleColor = options.textColor = options.hintColor = options.borderColor = Qt::gray;
  auto* page = new MyAlertFieldPage(options, &entry->window);
  entry->editor = page->field();
  entry->clear = [page] { page->field()->clear(); };
  entry->kept = [page] { return page->text().size(); };
  entry->paste = underMarks(u'a', kMarks);
  return entry;
}

std::unique_ptr<Entry> priceField() {
  auto entry = std::make_unique<Entry>();
  AddSubButtonPage::Params params;
  params.label = QStringLiteral("价格");
  params.decimals = 3;
  auto* page = new AddSubButtonPage(params, &entry->window);
  entry->editor = page->field();
  entry->clear = [page] { page->field()->clear(); };
  entry->kept = [page] { return page->field()->text().size(); };
  entry->paste = underMarks(u'a', kMarks);
  return entry;
}

std::unique_ptr<Entry> detailsBox() {
  auto entry = std::make_unique<Entry>();
  auto* page = new MyBankOtherPage(QString(), {}, &entry->window);
  entry->editor = page->editor();
  entry->clear = [page] { page->editor()->clear(); };
  entry->kept = [page] { return page->editor()->toPlainText().size(); };
  entry->paste = underMarks(u'a', 3332).repeated(MyBankOtherPage::kMaxLength);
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
  state.counters["kept_units"] = double(entry->kept());
}
BENCHMARK_CAPTURE(BM_HostilePaste, title_search, titleSearch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostilePaste, alert_field, alertField)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostilePaste, price_field, priceField)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostilePaste, details_box, detailsBox)->Unit(benchmark::kMillisecond);

void BM_KeystrokeAfterHostilePaste(benchmark::State& state, MakeEntry make) {
  const std::unique_ptr<Entry> entry = shown(make);
  entry->pasteIt();
  for (auto _ : state) {
    entry->key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    entry->key(Qt::Key_Backspace, Qt::NoModifier);
  }
  state.counters["kept_units"] = double(entry->kept());
}
BENCHMARK_CAPTURE(BM_KeystrokeAfterHostilePaste, title_search, titleSearch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeAfterHostilePaste, alert_field, alertField)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeAfterHostilePaste, price_field, priceField)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeAfterHostilePaste, details_box, detailsBox)->Unit(benchmark::kMillisecond);

double threadCpuMs() { return double(CpuTime::threadNs()) / 1e6; }

FreshProcess::Figures freshEntry(MakeEntry make, bool hostile) {
  const std::unique_ptr<Entry> entry = shown(make);
  if (!hostile) entry->paste = QStringLiteral("1");
  QApplication::processEvents();
  QElapsedTimer wall;
  wall.start();
  double cpu = threadCpuMs();
  entry->pasteIt();
  const double pasteCpuMs = threadCpuMs() - cpu;
  const double pasteWallMs = double(wall.nsecsElapsed()) / 1e6;
  wall.restart();
  cpu = threadCpuMs();
  entry->key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  return {{QStringLiteral("paste_wall_ms"), pasteWallMs},
          {QStringLiteral("paste_cpu_ms"), pasteCpuMs},
          {QStringLiteral("key_wall_ms"), double(wall.nsecsElapsed()) / 1e6},
          {QStringLiteral("key_cpu_ms"), threadCpuMs() - cpu},
          {QStringLiteral("kept_units"), double(entry->kept())}};
}

// Each field's steps, hostile and plain.
bool addSteps(const char* field, MakeEntry make) {
  return FreshProcess::add((QByteArray("hostile_entry_") + field).constData(),
                           [make] { return freshEntry(make, true); }) &&
         FreshProcess::add((QByteArray("plain_entry_") + field).constData(),
                           [make] { return freshEntry(make, false); });
}
const bool stepsAdded = addSteps("title_search", titleSearch) && addSteps("alert_field", alertField) &&
                        addSteps("price_field", priceField) && addSteps("details_box", detailsBox);

void BM_HostileEntryFreshProcess(benchmark::State& state, const char* step) {
  FreshProcess::measure(state, step, QStringLiteral("paste_wall_ms"));
}
BENCHMARK_CAPTURE(BM_HostileEntryFreshProcess, title_search, "hostile_entry_title_search")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileEntryFreshProcess, alert_field, "hostile_entry_alert_field")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileEntryFreshProcess, price_field, "hostile_entry_price_field")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileEntryFreshProcess, details_box, "hostile_entry_details_box")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hostile_entry_bench

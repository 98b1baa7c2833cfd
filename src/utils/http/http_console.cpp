/*
 * Splits text blocks into lines and hands each to the installed sink, or to qInfo when there is
 * none, while output is enabled.
 */
#include "utils/http/http_console.h"

#include <QDebug>

namespace {

struct ConsoleState {
  bool enabled = true;
  HttpConsole::Sink sink;
};

ConsoleState& state() {
  static ConsoleState s;
  return s;
}

}  // namespace

bool HttpConsole::enabled() { return state().enabled; }

void HttpConsole::setEnabled(bool on) { state().enabled = on; }

void HttpConsole::setSink(Sink sink) { state().sink = std::move(sink); }

void HttpConsole::emitLine(const QString& line) {
  // Checked again for each line: a sink that turns output off stops the rest of its block.
  if (!state().enabled) return;
  if (state().sink) {
    state().sink(line);
  } else {
    qInfo().noquote() << line;
  }
}

void HttpConsole::printLines(const QString& block) {
  if (!state().enabled) return;
  const QStringList lines = block.split(u'\n');
  for (const QString& line : lines) emitLine(line);
}

void HttpConsole::printWrapped(const QString& block) {
  if (!state().enabled) return;
  const QStringList lines = block.split(u'\n');
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    // A line of 2000 characters goes out as pieces of 800, 800 and 400.
    for (qsizetype at = 0; at < line.size(); at += kPieceLength) emitLine(line.mid(at, kPieceLength));
  }
}

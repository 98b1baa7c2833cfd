#pragma once

#include <QString>

#include <functional>

// Where the REST client's request and reply blocks go. Console output is on
// by default; tests install a sink to capture it. Callers build their text
// only when `enabled()` holds, so a quiet run pays nothing for it.
class HttpConsole {
 public:
  using Sink = std::function<void(const QString& line)>;

  static bool enabled();
  static void setEnabled(bool on);
  // Installs a sink for the printed lines; an empty sink restores the console.
  static void setSink(Sink sink);

  // Every line of `block` as it stands (empty lines included).
  static void printLines(const QString& block);
  // Every non-empty line of `block`, a line longer than `kPieceLength` as
  // successive pieces of at most that many characters.
  static void printWrapped(const QString& block);

  static constexpr int kPieceLength = 800;

 private:
  static void emitLine(const QString& line);
};

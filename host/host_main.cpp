#include "main_pc.h"

#include <QCoreApplication>
#include <QLibrary>

#include <cstdio>

// Loads the client's application library and runs its entry point. The
// library's path is fixed at build time; QD_CLIENT_LIBRARY in the environment
// overrides it.
int main(int argc, char** argv) {
  QString path = qEnvironmentVariable("QD_CLIENT_LIBRARY", QStringLiteral(QD_CLIENT_LIBRARY));
  QLibrary library(path);
  if (!library.load()) {
    std::fprintf(stderr, "Cannot load the client library %s: %s\n", qPrintable(path),
                 qPrintable(library.errorString()));
    return 3;
  }
  auto entry = reinterpret_cast<QdClientMainFn>(library.resolve(QD_ENTRY_SYMBOL));
  if (!entry) {
    std::fprintf(stderr, "The client library has no entry point %s\n", QD_ENTRY_SYMBOL);
    return 3;
  }
  return entry(argc, argv);
}

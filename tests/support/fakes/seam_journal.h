#pragma once

#include <QStringList>

// One list that every recording seam fake appends to, so a test can check
// the order of calls across seams, e.g.
//   {"loading:dismiss", "navigator:pop:2", "navigator:replace:/login"}.
// Entries: "toast:<text>", "loading:show", "loading:dismiss",
// "navigator:pop:<max>", "navigator:replace:<route>",
// "url:<address>", "window:<call>", "session:<step>", "file:open:<title>",
// "file:save:<title>", "file:closeAll".
namespace SeamJournal {
QStringList& entries();
inline void clear() { entries().clear(); }
inline void append(const QString& entry) { entries().append(entry); }
}  // namespace SeamJournal

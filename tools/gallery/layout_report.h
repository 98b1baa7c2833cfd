#pragma once

#include "gallery/layout_check.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// The layout check's side of the gallery program: the data names the scenes
// show, the allow-list, and the printed findings.
namespace LayoutReport {

// Stock, bank and customer names of the scenes' fixtures: data, shown as
// they are in every language.
QStringList dataTexts();

// The finding keys (LayoutCheck::key) of a file, one a line; "#" starts a comment.
std::optional<QStringList> readAllowList(const QString& path);

struct SceneFinding {
  QString scene;
  QString variant;  // "<theme>, <locale>"
  LayoutCheck::Finding finding;
};

// Prints each finding not allowed, one a line, and a count by kind; true when
// every finding is allowed. After a run of `everyScene`, also the allowed
// findings it did not see: mended views whose lines can go.
bool print(const QList<SceneFinding>& findings, const QStringList& allowed, bool everyScene, QTextStream& out);

}  // namespace LayoutReport

#pragma once

#include <QString>

// The list preview of a notice body: the visible text of the HTML, without
// leading white space and without picture placeholders. Nothing is fetched
// or read while parsing.
namespace NoticePreview {
QString text(const QString& html);
}

#pragma once

#include <QByteArray>

// The enquiry import template: a one-sheet workbook with the import's
// column titles, as an .xlsx file (a zip of stored, uncompressed parts).
namespace InquiryTemplate {

QByteArray workbook();
// A zip archive of `parts` (name, bytes) stored without compression.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>>& parts);

}  // namespace InquiryTemplate

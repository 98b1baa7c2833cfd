/*
 * Builds a small .xlsx workbook wholly in memory. workbook() holds the fixed package XML as
 * literals, takes the worksheet from sheetXml() and hands the five named parts to storedZip(),
 * which lays them out as a ZIP archive through the little-endian helpers put16 and put32. The
 * parts refer to one another by path and relationship id, so a renamed part has to be renamed
 * wherever it is mentioned. No state is kept between calls.
 */
#include "api_trade/inquiry_template.h"

#include "utils/common/crc32.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QtEndian>

namespace {

// ZIP numbers are little-endian whatever the host's order. The explicit length matters, as the
// bytes may be zero: 20 goes out as 14 00.
void put16(QByteArray& out, quint16 v) {
  char b[2];
  qToLittleEndian(v, b);
  out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

// Cells are inline strings, so the package needs no shared-strings part, and being text they keep
// the leading zeros of a code such as 00700.
QByteArray sheetXml() {
  const QStringList titles{QStringLiteral("标的代码"), QStringLiteral("名义本金(万)"), QStringLiteral("结构"),
                           QStringLiteral("期限"),     QStringLiteral("可行权日"),     QStringLiteral("备注")};
  const QStringList example{QStringLiteral("00700"), QStringLiteral("100"), QStringLiteral("100%/95%"),
                            QStringLiteral("1M/3M"), QStringLiteral("T+5"), QString()};
  auto row = [](int number, const QStringList& cells) {
    QString xml = QStringLiteral("<row r=\"%1\">").arg(number);
    for (int i = 0; i < cells.size(); ++i) {
      // Column i of row n is named by letter and number, so i = 5 in row 2 gives F2; single
      // letters reach 26 columns. The cell text is put in by the last arg(), so a percent sign in
      // it, as in 100%/95%, cannot be taken for a place marker.
      xml += QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\"><is><t>%3</t></is></c>")
                 .arg(QChar(u'A' + i))
                 .arg(number)
                 .arg(cells[i].toHtmlEscaped());
    }
    return xml + QStringLiteral("</row>");
  };
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                         "<sheetData>") +
          row(1, titles) + row(2, example) + QStringLiteral("</sheetData></worksheet>"))
      .toUtf8();
}

}  // namespace

namespace InquiryTemplate {

// Sizes and offsets are written in 32 bits, name lengths and the part count in 16, without ZIP64
// records, so the archive must stay below 4 GiB and 65,535 parts.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>>& parts) {
  QByteArray out;
  QByteArray central;
  for (const auto& [name, data] : parts) {
    const quint32 crc = CRC32::compute(data);
    // Taken before the local header is appended, because the central entry must point at the
    // header's first byte.
    const quint32 offset = quint32(out.size());
    // Both record kinds share the run of fields from the version needed to the extra length, so
    // one lambda writes them. A local header comes to 30 bytes before the name, a central entry to
    // 46.
    auto header = [&](QByteArray& to, bool centralEntry) {
      put32(to, centralEntry ? 0x02014b50 : 0x04034b50);
      if (centralEntry) put16(to, 20);  // made by
      put16(to, 20);                    // needed to extract
      put16(to, 0x0800);                // UTF-8 names
      put16(to, 0);                     // stored
      put16(to, 0);                     // time
      put16(to, 0x21);                  // date: 1980-01-01
      put32(to, crc);
      // Compressed and uncompressed size are equal because the data is stored as it is.
      put32(to, quint32(data.size()));
      put32(to, quint32(data.size()));
      put16(to, quint16(name.size()));
      put16(to, 0);  // extra
      if (centralEntry) {
        put16(to, 0);  // comment
        put16(to, 0);  // disk
        put16(to, 0);  // internal attributes
        put32(to, 0);  // external attributes
        put32(to, offset);
      }
      to.append(name);
    };
    // The data must follow its local header directly, while the central entries gather in their
    // own buffer until all parts are written.
    header(out, false);
    out.append(data);
    header(central, true);
  }
  // Must be read before the directory is appended, or it would point past it.
  const quint32 centralOffset = quint32(out.size());
  out.append(central);
  // The end record: two disk numbers, the entry count for this disk and in total, the directory's
  // size and offset, and an empty comment.
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, quint16(parts.size()));
  put16(out, quint16(parts.size()));
  put32(out, quint32(central.size()));
  put32(out, centralOffset);
  put16(out, 0);
  return out;
}

QByteArray workbook() {
  const QByteArray types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
      "</Types>";
  const QByteArray rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"xl/workbook.xml\"/></Relationships>";
  // The sheet's r:id is resolved through bookRels below, whose target is relative to xl/, whereas
  // the target in rels above is relative to the package root.
  const QByteArray book =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<sheets><sheet name=\"询价\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  const QByteArray bookRels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
      "Target=\"worksheets/sheet1.xml\"/></Relationships>";
  return storedZip({{"[Content_Types].xml", types},
                    {"_rels/.rels", rels},
                    {"xl/workbook.xml", book},
                    {"xl/_rels/workbook.xml.rels", bookRels},
                    {"xl/worksheets/sheet1.xml", sheetXml()}});
}

}  // namespace InquiryTemplate

#include "api_trade/history_json.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The cell one value of the column "v" becomes in the export file.
QString csvCellOf(const QJsonValue& value) {
  const QByteArray file = HistoryJson::csv({{"v", "v"}}, QJsonArray{QJsonObject{{"v", value}}});
  EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF"));
  const QString text = QString::fromUtf8(file.mid(3));
  EXPECT_TRUE(text.startsWith(QStringLiteral("v\r\n")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
  return text.mid(3, text.size() - 5);
}

// What a spreadsheet reads as a formula, a number or a date comes out as a
// text constant ="…" (CSV-quoted), so it shows as the text it is; plain text
// and numbers stay as they were.
TEST(HistoryCsvTest, TextCellsAreWrittenSoThatASpreadsheetShowsThemAsText) {
  const QString longFormula = QStringLiteral("=") + QString(300, u'1');
  const struct {
    const char* what;
    QJsonValue value;
    QString cell;
  } cases[] = {
      {"formula", "=1+2", R"c("=""=1+2""")c"},
      {"command", "=cmd|' /C calc'!A0", R"c("=""=cmd|' /C calc'!A0""")c"},
      {"plus", "+41", R"c("=""+41""")c"},
      {"minus", "-2+3", R"c("=""-2+3""")c"},
      {"at", "@SUM(A1:A9)", R"c("=""@SUM(A1:A9)""")c"},
      {"tab before a formula", "\t=1+2", "\"=\"\"\t=1+2\"\"\""},
      {"line break before a formula", "\n=1+2", "\"=\"\"\n=1+2\"\"\""},
      {"code with leading zeros", "00700", R"c("=""00700""")c"},
      {"code", "600519", R"c("=""600519""")c"},
      {"time", "2026-12-15 10:15:00", R"c("=""2026-12-15 10:15:00""")c"},
      {"decimal text", ".5", R"c("="".5""")c"},
      {"quote inside", "=\"x\"", R"c("=""=""""x""""""")c"},
      {"comma inside", "=1,2", R"c("=""=1,2""")c"},
      {"too long for a constant", longFormula, u'\'' + longFormula},
      {"plain text", "腾讯控股", "腾讯控股"},
      {"currency", "HKD", "HKD"},
      {"text with a comma", "A, B", R"c("A, B")c"},
      {"text with a quote", "say \"hi\"", R"c("say ""hi""")c"},
      {"formula sign inside", "A=1", "A=1"},
      {"empty", "", ""},
      {"negative number", -12.5, "-12.5"},
      {"number", 700, "700"},
      {"null", QJsonValue(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(csvCellOf(c.value).toStdString(), c.cell.toStdString()) << c.what;
}

}  // namespace

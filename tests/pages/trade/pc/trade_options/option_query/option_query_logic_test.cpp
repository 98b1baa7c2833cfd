/*
 * Checks the enquiry list controller against recorded service calls: the requests it sends, how
 * replies change its rows, and the toasts, dialogs and signals that follow. Starting the
 * controller sends a search at once; a test takes that call by name, answers or fails it, and
 * reads the state. Taking removes the calls, so an empty take means nothing new was sent. The
 * clock, the frozen flag and the path a file dialog returns come from the fixture and are set
 * before the step they affect.
 */
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"
#include "pages/trade/pc/trade_options/option_fixture.h"
#include "utils/eventbus/trade_changes.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

class OptionQueryLogicTest : public OptionFixture {
 protected:
  OptionQueryLogic* start() {
    logic = ControllerRegistry::put(new OptionQueryLogic(recordingServices()));
    return logic;
  }
  // Starts the list and answers its first query with enquiries `ids`.
  OptionQueryLogic* startWith(const QList<qint64>& ids) {
    start();
    QJsonArray rows;
    // Odd ids get status 2 and even ids status 3, so 3101 starts as replied.
    for (qint64 id : ids) rows << inquiryJson(id, id % 2 ? 2 : 3);
    take("search")[0].answer(ok(rows));
    return logic;
  }
  // Looks the row up afresh on each call: after a reload it gives the new row, while a handle kept
  // from before still refers to the old one.
  InquiryRow row(int i) const { return logic->state()->inquiryList.value(i); }
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // The file closes when this function returns, so its bytes are written before the logic opens
    // the path.
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
  }

  OptionQueryLogic* logic = nullptr;
  QTemporaryDir dir;
};

TEST_F(OptionQueryLogicTest, LoadsTodayBehindTheOverlayAndReloadsQuietlyAfterAnEnquiry) {
  start();
  QList<Call> first = take("search");
  ASSERT_EQ(first.size(), 1);
  EXPECT_EQ(first[0].body,
            R"({"startTime":"2026-03-05","endTime":"2026-03-05","status":"0","id":null,"codeOrName":""})");
  EXPECT_TRUE(first[0].loading);
  first[0].answer(ok(QJsonArray()));
  EXPECT_EQ(toast.texts, QStringList{"暂无数据"});

  TradeChanges::announce(TradeChanges::Signal::kSuccessInquiryOption);
  drainEvents();
  const QList<Call> again = take("search");
  ASSERT_EQ(again.size(), 1);
  EXPECT_FALSE(again[0].loading);
}

TEST_F(OptionQueryLogicTest, ChoosingOnlySetsTheFiltersAndQueryUsesThem) {
  start();
  take("search");
  logic->selectStatus(2);
  logic->selectTime(2);  // 近一周
  logic->state()->codeOrNameController.setText(QStringLiteral("海港"));
  EXPECT_TRUE(take("search").isEmpty());
  logic->getData();
  const QList<Call> sent = take("search");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body,
            R"({"startTime":"2026-02-26","endTime":"2026-03-05","status":"2","id":null,"codeOrName":"海港"})");
  // Counted back from 2026-03-05, the choices reach 0, 3, 7 and 30 days; index 2 is the week
  // already checked above.
  const struct {
    int index;
    const char* start;
  } spans[] = {{0, "2026-03-05"}, {1, "2026-03-02"}, {3, "2026-02-03"}};
  for (const auto& s : spans) {
    logic->selectTime(s.index);
    EXPECT_EQ(logic->state()->startDate, s.start);
  }

  // Unlike the single choices, a reset queries at once.
  logic->reset();
  EXPECT_EQ(logic->state()->statusIndex, 0);
  EXPECT_EQ(logic->state()->timeIndex, 0);
  EXPECT_TRUE(logic->state()->codeOrNameController.text().isEmpty());
  const QList<Call> reset = take("search");
  ASSERT_EQ(reset.size(), 1);
  EXPECT_TRUE(reset[0].loading);
  EXPECT_EQ(reset[0].body,
            R"({"startTime":"2026-03-05","endTime":"2026-03-05","status":"0","id":null,"codeOrName":""})");
}

TEST_F(OptionQueryLogicTest, DatesStayThoseOfTheLastChoiceAfterMidnight) {
  start();
  clock.advance(24 * 3600 * 1000);
  // getData sends the stored dates and does not work them out again; only the next selectTime
  // reads the clock, which is now a day on.
  logic->getData();
  EXPECT_TRUE(take("search").last().body.contains(R"("endTime":"2026-03-05")"));
  logic->selectTime(0);
  EXPECT_EQ(logic->state()->endDate, "2026-03-06");
}

TEST_F(OptionQueryLogicTest, ExpandingLoadsItemsEveryTimeAndFoldingKeepsThem) {
  startWith({3101});
  QSignalSpy items(logic, &OptionQueryLogic::itemsChanged);
  logic->chooseExpand(row(0));
  EXPECT_TRUE(row(0)->isExpand);
  QList<Call> sent = take("items");
  ASSERT_EQ(sent.size(), 1);
  // The items are asked for with 31010, not with the row's own id 3101.
  EXPECT_EQ(sent[0].body, "31010");
  EXPECT_TRUE(sent[0].loading);
  sent[0].answer(ok(QJsonArray{inquiryJson(31011, 2, "4.50%"), inquiryJson(31012, 2)}));
  EXPECT_EQ(row(0)->quoteItems.size(), 2);
  EXPECT_EQ(items.size(), 1);

  logic->chooseExpand(row(0));
  EXPECT_FALSE(row(0)->isExpand);
  EXPECT_TRUE(take("items").isEmpty());
  EXPECT_EQ(row(0)->quoteItems.size(), 2);
  // The two items still held do not spare the request: unfolding asks again.
  logic->chooseExpand(row(0));
  EXPECT_EQ(take("items").size(), 1);
}

TEST_F(OptionQueryLogicTest, ARefreshWritesStatusAndItemsInEitherOrder) {
  for (bool itemsFirst : {false, true}) {
    SCOPED_TRACE(itemsFirst);
    startWith({3101});
    logic->reloadOneData(row(0));
    QList<Call> search = take("search");
    QList<Call> items = take("items");
    ASSERT_EQ(search.size(), 1);
    ASSERT_EQ(items.size(), 1);
    // The reverse of a list query: the id is set and the filters are null, so the dates chosen in
    // the bar cannot hide the row being refreshed.
    EXPECT_EQ(search[0].body, R"({"startTime":null,"endTime":null,"status":null,"id":3101,"codeOrName":null})");
    EXPECT_FALSE(search[0].loading);
    QJsonObject fresh = inquiryJson(3101, 3);
    fresh.insert("statusStr", "已下单");
    fresh.insert("replyDate", "2026-03-05 10:05:00");
    if (itemsFirst) items[0].answer(ok(QJsonArray{inquiryJson(31011, 2, "4.50%")}));
    search[0].answer(ok(QJsonArray{fresh}));
    if (!itemsFirst) items[0].answer(ok(QJsonArray{inquiryJson(31011, 2, "4.50%")}));
    EXPECT_EQ(row(0)->status, 3);
    EXPECT_EQ(row(0)->statusStr, "已下单");
    EXPECT_EQ(row(0)->replyDate, "2026-03-05 10:05:00");
    EXPECT_EQ(row(0)->quoteItems.size(), 1);
    EXPECT_FALSE(row(0)->isExpand);  // the expanded state is the user's
    // The next round needs a new controller with an empty list and its own first search.
    ControllerRegistry::clear();
  }
}

TEST_F(OptionQueryLogicTest, AnEmptyRefreshKeepsTheStatusAndALateOneChangesNothingShown) {
  startWith({3101});
  const InquiryRow old = row(0);
  logic->reloadOneData(old);
  take("search")[0].answer(ok(QJsonArray()));
  EXPECT_EQ(old->statusStr, "已回复");
  take("items");

  logic->reloadOneData(old);
  QList<Call> late = take("search");
  logic->getData();
  take("search").last().answer(ok(QJsonArray{inquiryJson(3101)}));
  QSignalSpy changed(logic, &OptionQueryLogic::rowChanged);
  // This reply has status 3 for the same id 3101, yet the row on show keeps 2. A refresh belongs
  // to the row object it was started for; matching by id would overwrite newer data.
  late[0].answer(ok(QJsonArray{inquiryJson(3101, 3)}));
  EXPECT_EQ(row(0)->status, 2);  // the new row is untouched
  EXPECT_NE(row(0), old);
}

TEST_F(OptionQueryLogicTest, FailuresAndUnreadableRepliesKeepTheList) {
  startWith({3101, 3102});
  logic->getData();
  take("search")[0].fail(refused("查询失败"));
  QJsonObject broken = inquiryJson(3103);
  broken.insert("status", "2");  // an integer key as text
  logic->getData();
  take("search")[0].answer(ok(QJsonArray{broken}));
  EXPECT_EQ(logic->state()->inquiryList.size(), 2);
  EXPECT_EQ(toast.texts, (QStringList{"查询失败", "未知错误"}));
}

TEST_F(OptionQueryLogicTest, FrozenUsersCannotReEnquireOrderOrImport) {
  startWith({3101});
  QSignalSpy orders(logic, &OptionQueryLogic::orderRequested);
  frozen = true;
  // The file has the right extension and leading bytes, so only the frozen state can stop the
  // import.
  chosenPath = writeFile("a.xlsx", "PK\x03\x04");
  logic->reEnquiry(row(0));
  logic->order(*row(0));
  logic->excelImport();
  EXPECT_EQ(toast.texts.count("当前状态不能操作此功能！"), 3);
  // The frozen check comes before the file dialog, so the user is not asked for a file in vain.
  EXPECT_TRUE(dialogs.isEmpty());
  EXPECT_EQ(orders.size(), 0);
  EXPECT_TRUE(reEnquired.isEmpty());
  frozen = false;
  logic->order(*row(0));
  logic->reEnquiry(row(0));
  EXPECT_EQ(orders.size(), 1);
  EXPECT_EQ(reEnquired, QList<qint64>{3101});
}

TEST_F(OptionQueryLogicTest, TheImportChecksTheFileAndSendsOnlyItsName) {
  startWith({3101});
  // Eight bytes: the four-byte zip signature, which an xlsx file starts with, and "rest".
  const QByteArray zip("PK\x03\x04rest", 8);
  // Each case breaks one condition: extension, leading bytes, existence or size. A missing file
  // gets the format toast as well. The last file exceeds the limit by the eight bytes put before
  // the filler.
  const struct {
    const char* what;
    QString path;
    const char* toast;
  } refused[] = {
      {"not xlsx", writeFile("a.csv", zip), "文件格式不正确"},
      {"no zip", writeFile("b.xlsx", "name,code"), "文件格式不正确"},
      {"missing", dir.filePath("gone.xlsx"), "文件格式不正确"},
      {"too large", writeFile("c.xlsx", zip + QByteArray(OptionQueryLogic::kMaxImportBytes, 'x')), "文件过大"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    toast.texts.clear();
    chosenPath = r.path;
    logic->excelImport();
    EXPECT_EQ(toast.texts, QStringList{QString::fromUtf8(r.toast)});
    EXPECT_TRUE(take("upload").isEmpty());
  }
  toast.texts.clear();
  // The extension is matched without regard to case.
  chosenPath = writeFile("询价.XLSX", zip);
  logic->excelImport();
  QList<Call> sent = take("upload");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(QString::fromUtf8(sent[0].body), *chosenPath + "|询价.XLSX");
  sent[0].answer(ok());
  EXPECT_EQ(toast.texts, QStringList{"导入成功"});
  EXPECT_TRUE(take("search").isEmpty());  // no reload
  EXPECT_EQ(dialogs.last(), "open:询价EXCEL导入|Excel (*.xlsx)");
}

TEST_F(OptionQueryLogicTest, TheTemplateIsSavedWhereTheUserChooses) {
  start();
  // No path stands for a cancelled dialog, after which nothing may be downloaded.
  chosenPath.reset();
  logic->templateDownload();
  EXPECT_TRUE(downloads.isEmpty());
  chosenPath = QStringLiteral("/tmp/t.xlsx");
  logic->templateDownload();
  EXPECT_EQ(dialogs.last(), "save:询价模板下载|询价模板.xlsx");
  EXPECT_EQ(downloads, QStringList{"http://api.invalid/FinanceAppAPI/option/exportQueryPriceMb?token=t>/tmp/t.xlsx"});
  // The success toast waits for the download to report its end; nullopt means it ended without an
  // error.
  downloadDone(std::nullopt);
  EXPECT_EQ(toast.texts.last(), "导出成功");
}

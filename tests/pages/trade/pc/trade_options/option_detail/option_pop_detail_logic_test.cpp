#include "pages/trade/pc/trade_options/option_detail/option_pop_detail_logic.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_fixture.h"

#include <QSignalSpy>

class OptionPopDetailLogicTest : public OptionDetailFixture {
 protected:
  OptionPopDetailLogic* start() {
    logic = new OptionPopDetailLogic(recordingServices());
    logic->setOwner(ControllerRegistry::dialogOwner());
    ControllerRegistry::OwnerScope scope(logic->owner());
    return ControllerRegistry::put(logic);
  }
  // Picks `path` in the file dialog and answers the upload with `reply`.
  void uploadAnswered(const QString& path, const QJsonObject& reply) {
    chosenPath = path;
    logic->choosePdf();
    QList<Call> sent = take("upload");
    ASSERT_EQ(sent.size(), 1);
    sent[0].answer(reply);
  }

  OptionPopDetailLogic* logic = nullptr;
};

TEST_F(OptionPopDetailLogicTest, OnlyAReadablePdfWithinTheLimitIsSent) {
  start();
  QFile big(dir.filePath("big.pdf"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write("%PDF-1.7\n");
  ASSERT_TRUE(big.resize(OptionPopDetailLogic::kMaxPdfBytes + 1));
  big.close();
  const struct {
    const char* what;
    QString path;
    const char* toast;
  } refused[] = {
      {"wrong extension", writeFile("合同.docx", "%PDF-1.7\n"), "文件格式不正确"},
      {"empty", writeFile("empty.pdf", ""), "文件格式不正确"},
      {"no %PDF- start", writeFile("fake.pdf", "PK\x03\x04 not a pdf"), "文件格式不正确"},
      {"above the limit", big.fileName(), "文件过大"},
      {"a directory", dir.path() + "/folder.pdf", "文件格式不正确"},
      {"missing", dir.filePath("gone.pdf"), "文件格式不正确"},
  };
  QDir(dir.path()).mkdir("folder.pdf");
  for (const auto& c : refused) {
    toast.texts.clear();
    chosenPath = c.path;
    logic->choosePdf();
    EXPECT_TRUE(take("upload").isEmpty()) << c.what;
    EXPECT_EQ(toast.texts, QStringList{c.toast}) << c.what;
  }
  EXPECT_EQ(dialogs.first(), "上传PDF格式|PDF (*.pdf)");

  // Any case of the extension; only the base name travels.
  chosenPath = writeFile("AGREEMENT.PDF", "%PDF-1.4\nbody");
  logic->choosePdf();
  const QList<Call> sent = take("upload");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body, (*chosenPath + "|AGREEMENT.PDF").toUtf8());
  logic->uploadPdf(pdf(), QStringLiteral("/elsewhere/dir/合同.pdf"));
  EXPECT_TRUE(take("upload").at(0).body.endsWith("|合同.pdf"));

  // Cancelling the dialog sends nothing.
  chosenPath.reset();
  logic->choosePdf();
  EXPECT_TRUE(take("upload").isEmpty());
}

TEST_F(OptionPopDetailLogicTest, AnUploadKeepsTheLatestFileAndFailuresKeepThePreviousOne) {
  start();
  QSignalSpy redraws(logic, &QDLogic::updateRequested);
  uploadAnswered(pdf(), uploaded("F1"));
  ASSERT_TRUE(logic->state()->fileInfo);
  EXPECT_EQ(logic->state()->fileInfo->object_id, "F1");
  EXPECT_EQ(redraws.count(), 1);

  // A refusal toasts the service's text (under "message") and keeps F1.
  uploadAnswered(pdf(), QJsonObject{{"code", "1"}, {"message", "文件类型不支持"}});
  EXPECT_EQ(toast.texts.last(), "文件类型不支持");
  EXPECT_EQ(logic->state()->fileInfo->object_id, "F1");

  // A success without its file descriptor is no success.
  QJsonObject incomplete = uploaded("F2");
  incomplete["data"] = QJsonObject{{"object_id", "F2"}, {"fileName", "合同.pdf"}};
  uploadAnswered(pdf(), incomplete);
  EXPECT_EQ(toast.texts.last(), "未知错误");
  EXPECT_EQ(logic->state()->fileInfo->object_id, "F1");

  uploadAnswered(pdf(), uploaded("F3", "second.pdf"));
  EXPECT_EQ(logic->state()->fileInfo->object_id, "F3");
}

TEST_F(OptionPopDetailLogicTest, AttachSendsTheLastUploadedFileAndClosesOnlyOnSuccess) {
  start();
  QSignalSpy closes(logic, &OptionPopDetailLogic::closeRequested);
  logic->uploadOption(9106);
  EXPECT_TRUE(take("attach").isEmpty());
  EXPECT_EQ(toast.texts, QStringList{"请先上传pdf文件"});

  uploadAnswered(pdf(), uploaded("F1", "first.pdf"));
  uploadAnswered(pdf(), uploaded("F2", "second.pdf"));
  logic->uploadOption(9106);
  QList<Call> sent = take("attach");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body, R"({"file":[{"fileName":"second.pdf","url":"F2"}],"id":9106})");

  // A refusal shows nothing and keeps the dialog with its file: "确定" sends again.
  toast.texts.clear();
  sent[0].answer(QJsonObject{{"code", "1"}, {"msg", "合约状态不正确"}});
  EXPECT_TRUE(toast.texts.isEmpty());
  EXPECT_EQ(closes.count(), 0);
  EXPECT_TRUE(ControllerRegistry::isRegistered<OptionPopDetailLogic>());
  logic->uploadOption(0);
  sent = take("attach");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].body, R"({"file":[{"fileName":"second.pdf","url":"F2"}],"id":0})");

  sent[0].answer(ok());
  EXPECT_EQ(closes.count(), 1);
  EXPECT_FALSE(ControllerRegistry::isRegistered<OptionPopDetailLogic>());
  EXPECT_EQ(contractReloads, 1);
}

TEST_F(OptionPopDetailLogicTest, AFrozenUserGetsTheNoticeOnBothActions) {
  start();
  uploadAnswered(pdf(), uploaded("F1"));
  frozen = true;
  toast.texts.clear();
  chosenPath = pdf();
  logic->choosePdf();
  logic->uploadOption(9106);
  EXPECT_TRUE(dialogs.size() == 1);
  EXPECT_TRUE(take("upload").isEmpty());
  EXPECT_TRUE(take("attach").isEmpty());
  EXPECT_EQ(toast.texts, (QStringList{"当前状态不能操作此功能！", "当前状态不能操作此功能！"}));
}

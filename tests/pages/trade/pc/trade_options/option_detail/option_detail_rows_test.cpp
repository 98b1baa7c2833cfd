#include "pages/trade/pc/trade_options/option_detail/option_detail_rows.h"
#include "pages/trade/pc/trade_options/option_detail/option_detail_fixture.h"

class OptionDetailRowsTest : public OptionDetailFixture {
 protected:
  static QStringList labels(const QList<DetailRow>& rows) {
    QStringList out;
    for (const DetailRow& r : rows) out << r.labelKey;
    return out;
  }
  static std::optional<QString> value(const QList<DetailRow>& rows, const QString& key) {
    for (const DetailRow& r : rows)
      if (r.labelKey == key) return r.value;
    return std::nullopt;
  }
};

TEST_F(OptionDetailRowsTest, TheContractRowsFollowTheStatusAndWhereTheDialogWasOpened) {
  const QStringList always{"合约编号",     "交易方向", "标的证券", "风格",     "类型",   "期限",   "合约结构",
                           "交易账户币种", "名义本金", "期初价",   "期权费率", "期权费", "交易日", "状态"};
  const struct {
    qint64 status;
    int detailType;
    QStringList shown;
    QStringList absent;
  } cases[] = {
      {2, 0, {"可行权名义本金", "可行权价", "现价2", "可行权日", "到期日"}, {"终止日", "最终价格", "结算金额"}},
      {6, 0, {"可行权名义本金", "可行权价", "现价2", "可行权日", "到期日"}, {"终止日", "最终价格", "结算金额"}},
      {5, 0, {"可行权价", "终止日", "最终价格", "结算金额"}, {"可行权名义本金", "现价2", "可行权日", "到期日"}},
      {5, 1, {"终止日", "最终价格", "结算金额"}, {"可行权价", "可行权名义本金", "现价2", "到期日"}},
      {7, 1, {"可行权名义本金", "现价2", "可行权日", "到期日"}, {"可行权价", "终止日", "最终价格"}},
  };
  for (const auto& c : cases) {
    const QStringList shown =
        labels(OptionDetailRows::contract(record(contractJson(9101, c.status)), c.status, c.detailType));
    for (const QString& key : always + c.shown)
      EXPECT_TRUE(shown.contains(key)) << c.status << "/" << c.detailType << key.toStdString();
    for (const QString& key : c.absent)
      EXPECT_FALSE(shown.contains(key)) << c.status << "/" << c.detailType << key.toStdString();
  }
  // The order of a terminated contract's sheet, end to end.
  EXPECT_EQ(
      labels(OptionDetailRows::contract(record(contractJson(9101, 5)), 5, 1)),
      (QStringList{"合约编号", "交易方向", "标的证券", "风格", "类型", "期限", "合约结构", "交易账户币种", "名义本金",
                   "期初价", "期权费率", "期权费", "交易日", "终止日", "状态", "最终价格", "结算金额"}));
}

TEST_F(OptionDetailRowsTest, ValuesAreFormattedWithTheirCurrenciesAndMissingOnesReadAsTheyShould) {
  const QList<DetailRow> full = OptionDetailRows::contract(record(contractJson(9101, 2)), 2, 0);
  EXPECT_EQ(value(full, "标的证券"), "海港科技 00700");
  EXPECT_EQ(value(full, "类型"), "看涨");
  EXPECT_EQ(value(full, "名义本金"), "1,000,000 HKD");
  EXPECT_EQ(value(full, "可行权名义本金"), "800,000 HKD");
  EXPECT_EQ(value(full, "期初价"), "360.0000 HKD");
  EXPECT_EQ(value(full, "可行权价"), "368.4000 HKD");
  EXPECT_EQ(value(full, "现价2"), "371.25 HKD");
  EXPECT_EQ(value(full, "期权费"), "65,000.00 HKD");

  QJsonObject sparse = contractJson(9102, 2);
  for (const char* key : {"mType", "principal", "openPrice", "price", "optionFee", "canNominalPrice", "contractNo"})
    sparse.remove(key);
  sparse["canNominalPrincipal"] = "";
  const QList<DetailRow> thin = OptionDetailRows::contract(record(sparse), 2, 0);
  EXPECT_EQ(value(thin, "类型"), "看跌");
  EXPECT_EQ(value(thin, "合约编号"), "");
  EXPECT_EQ(value(thin, "名义本金"), "0 HKD");
  EXPECT_EQ(value(thin, "可行权名义本金"), "--");
  EXPECT_EQ(value(thin, "期初价"), "0.0000 HKD");
  EXPECT_EQ(value(thin, "可行权价"), "--");
  EXPECT_EQ(value(thin, "现价2"), "0.00 HKD");
  EXPECT_EQ(value(thin, "期权费"), "0.00 HKD");

  QJsonObject zeroPrice = contractJson(9103, 2);
  zeroPrice["canNominalPrice"] = "0";
  zeroPrice["mType"] = 2;
  EXPECT_EQ(value(OptionDetailRows::contract(record(zeroPrice), 2, 0), "可行权价"), "--");
  EXPECT_EQ(value(OptionDetailRows::contract(record(zeroPrice), 2, 0), "类型"), "看跌");

  QJsonObject ended = contractJson(9104, 5);
  ended["lastPrice"] = "";
  ended.remove("settleMoney");
  const QList<DetailRow> end = OptionDetailRows::contract(record(ended), 5, 1);
  EXPECT_EQ(value(end, "终止日"), "2026-03-01");
  EXPECT_EQ(value(end, "最终价格"), "--");
  EXPECT_EQ(value(end, "结算金额"), "0.00 HKD");
  ended.remove("lastPrice");
  EXPECT_EQ(value(OptionDetailRows::contract(record(ended), 5, 1), "最终价格"), "--");
}

TEST_F(OptionDetailRowsTest, TheHeightFollowsTheUploadTheReviewAndTheRecords) {
  QJsonObject plain = contractJson(9101, 2);
  EXPECT_EQ(OptionDetailRows::dialogHeight(record(plain), 2), 550);
  EXPECT_EQ(OptionDetailRows::dialogHeight(record(plain), 6), 630);
  QJsonObject reviewed = plain;
  reviewed["checkOptionexerciseList"] = exerciseJson(77);
  EXPECT_EQ(OptionDetailRows::dialogHeight(record(reviewed), 7), 600);
  QJsonObject recorded = plain;
  recorded["optionexerciseList"] = QJsonArray{exerciseJson(78)};
  EXPECT_EQ(OptionDetailRows::dialogHeight(record(recorded), 5), 600);
  // No review object at all reads as none.
  plain.remove("checkOptionexerciseList");
  EXPECT_FALSE(OptionDetailRows::hasReview(record(plain)));
  EXPECT_EQ(OptionDetailRows::dialogHeight(record(plain), 2), 550);
}

TEST_F(OptionDetailRowsTest, TheReceiptSheetHasItsOwnRatiosAndFeesAndNoOptionRows) {
  const QList<DetailRow> live = OptionDetailRows::receipt(record(contractJson(9201, 2)), 2);
  EXPECT_EQ(labels(live), (QStringList{"合约编号", "交易方向", "标的证券", "期限", "保证金比例", "收益比例",
                                       "交易账户币种", "名义本金", "可行权名义本金", "期初价", "现价2", "票据费率",
                                       "票据费", "交易日", "可行权日", "到期日", "状态"}));
  EXPECT_EQ(value(live, "保证金比例"), "8080");
  EXPECT_EQ(value(live, "收益比例"), "7.2%");
  EXPECT_EQ(value(live, "票据费"), "65,000.00 HKD");
  const QStringList ended = labels(OptionDetailRows::receipt(record(contractJson(9202, 5)), 5));
  for (const char* key : {"终止日", "最终价格", "结算金额"}) EXPECT_TRUE(ended.contains(key)) << key;
  for (const char* key : {"可行权名义本金", "现价2", "到期日", "可行权日", "风格", "类型", "可行权价"})
    EXPECT_FALSE(ended.contains(key)) << key;
}

#include "gallery/layout_report.h"

#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_logic.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTextStream>

namespace LayoutReport {

static QStringList fixtureNames() {
  return {
      // Stocks and markets, as the quote servers name them.
      "海港科技", "汇丰控股", "汇港控股", "果园电脑", "贵州名酒", "山河酒业", "标普指数基金", "腾讯控股", "小米集团",
      "贵州茅台", "招商银行", "浦发银行", "宁德时代新能源科技股份有限公司", "中信证券", "中国海外发展", "香港交易所",
      "格力电器", "平安银行", "五粮佳酿股份", "宁德时代", "阿里巴巴", "平安保险", "比亚迪", "国际商业机器", "上证指数",
      "沪深300", "深证成指", "上海证券交易所", "深圳证券交易所", "美国证券交易所", "纽约证券交易所", "纳斯达克交易所",
      // Banks, as the customer's cards and the bank lists name them.
      "示例银行", "港岛银行", "九龙银行", "汇丰银行", "中国银行（香港）有限公司九龙分行营业部", "中国银行（香港）",
      "渣打银行", "招商永隆银行", "恒生银行", "中国工商银行（亚洲）", "其他银行",
      // Customers, their accounts and what they typed.
      "陈示例", "陈大文", "吴提醒", "演示机构子账户", "演示机构主账户", "示例企业", "香港中环德辅道中4-4A号",
      "一段很长的备注文字，表格里只显示开头，完整内容在提示里", "季度换汇", "季度对冲", "季度对冲，分批建仓以控制成本",
      // Each language named in its own (the language choice).
      "简体中文",
      // Messages and lists the servers send (notices, areas, regions).
      "中国大陆", "北京市", "北京西单支行", "系统升级通知", "港股通假期安排", "风险提示",
      "交易系统维护与风险提示：维护期间的交易入口、受影响的业务范围以及客户需要提前完成的准备事项", "中国澳门",
      "中国香港", "新加坡", "美国",
      // Deposit channels, as the server names them.
      "网银支付", "扫码支付",
      // Refusals the trade server words itself (the cancel-failure tip lists them after
      // the security's name), and an algorithmic order's remark.
      "该委托不可撤单", "委托已成交", "余额不足", "已撤单", "分批执行",
      // Server messages (the message list).
      "尊敬的客户：本公司将于12月20日 22:00至次日 06:00 进行系统升级，期间暂停交易服务，请提前做好安排。"
      "升级完成后请重新登录客户端，如有疑问请联系客服。",
      "圣诞节期间港股休市安排如下", "12月25日 休市", "12月26日 休市", "投资有风险，入市需谨慎。了解更多"};
}

QStringList dataTexts() {
  // The other-bank details box: bilingual labels the customer fills in, sent
  // and stored as the card's details, and shown back as the server keeps them.
  return fixtureNames() + MyCardPopLogic::detailTemplate().split(u'\n');
}

std::optional<QStringList> readAllowList(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  QStringList keys;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    const QString key = line.trimmed();
    if (!key.isEmpty() && !key.startsWith(u'#')) keys << key;
  }
  return keys;
}

bool print(const QList<SceneFinding>& findings, const QStringList& allowed, bool everyScene, QTextStream& out) {
  const QSet<QString> allowedKeys(allowed.begin(), allowed.end());
  QSet<QString> seen;
  QMap<QString, int> byKind;
  QSet<QString> distinct;
  int allowedCount = 0;
  for (const auto& [scene, variant, finding] : findings) {
    const QString key = LayoutCheck::key(scene, finding);
    if (allowedKeys.contains(key)) {
      seen.insert(key);
      ++allowedCount;
      continue;
    }
    ++byKind[LayoutCheck::kindName(finding.kind)];
    distinct.insert(key);
    out << LayoutCheck::describe(QStringLiteral("%1 (%2)").arg(scene, variant), finding) << "\n";
  }
  out << "layout check: " << (findings.size() - allowedCount) << " findings (" << distinct.size()
      << " without theme and language)";
  for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) out << ", " << it.key() << " " << it.value();
  out << "; " << allowedCount << " allowed\n";
  if (everyScene) {
    for (const QString& key : allowed) {
      if (!seen.contains(key)) out << "allowed, not seen in this run (mended?): " << key << "\n";
    }
  }
  return allowedCount == findings.size();
}

}  // namespace LayoutReport

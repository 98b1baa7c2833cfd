/*
 * Builds fixed JSON, string list and HTML values from literals; it keeps no state, so each call
 * returns a fresh copy the caller may change. The area trees come from one helper that takes its
 * own results as children, cities first and provinces around them. The account text depends on its
 * argument, which is put in front of both relative paths.
 */
#include "api_funds/funds_demo_data.h"

namespace {

// A city passes no children and still gets an empty "children" array, so a reader can walk both
// levels the same way without testing for the key.
QJsonObject area(const char* label, qint64 value, const QJsonArray& children = {}) {
  return QJsonObject{{"label", label}, {"value", value}, {"children", children}};
}

}  // namespace

namespace FundsDemoData {

// The id is compared as exact text: "1" gives the provinces, while "01" or " 1" falls through to
// the empty list.
QJsonArray areas(const QString& countryId) {
  if (countryId == QLatin1String("1")) {
    // Eleven provinces, so that the province list scrolls; Guangdong with ten cities.
    return QJsonArray{
        area("北京市", 110000, QJsonArray{area("北京市", 110100)}),
        area("天津市", 120000, QJsonArray{area("天津市", 120100)}),
        area("上海市", 310000, QJsonArray{area("上海市", 310100)}),
        area("江苏省", 320000, QJsonArray{area("南京市", 320100), area("苏州市", 320500)}),
        area("浙江省", 330000, QJsonArray{area("杭州市", 330100), area("宁波市", 330200)}),
        area("福建省", 350000, QJsonArray{area("福州市", 350100), area("厦门市", 350200)}),
        area("山东省", 370000, QJsonArray{area("济南市", 370100), area("青岛市", 370200)}),
        area("湖北省", 420000, QJsonArray{area("武汉市", 420100)}),
        area("广东省", 440000,
             QJsonArray{area("广州市", 440100), area("韶关市", 440200), area("深圳市", 440300), area("珠海市", 440400),
                        area("汕头市", 440500), area("佛山市", 440600), area("江门市", 440700), area("湛江市", 440800),
                        area("惠州市", 441300), area("东莞市", 441900)}),
        area("四川省", 510000, QJsonArray{area("成都市", 510100)}),
        area("陕西省", 610000, QJsonArray{area("西安市", 610100)}),
    };
  }
  if (countryId == QLatin1String("2")) {
    return QJsonArray{area("香港岛", 810001, QJsonArray{area("中西区", 810101), area("湾仔区", 810102)}),
                      area("九龙", 810002, QJsonArray{area("油尖旺区", 810201), area("深水埗区", 810202)})};
  }
  // A country without an area tree.
  return QJsonArray{};
}

QJsonArray chargeChannels() {
  // Both limits are doubles, so swapping them would still compile. The order is min, then max:
  // 10.5, 100000 becomes "min" 10.5 and "max" 100000.
  const auto channel = [](qint64 enable, qint64 id, const char* mark, double min, double max, const char* name,
                          const char* tips) {
    return QJsonObject{{"enable", enable}, {"id", id},     {"mark", mark}, {"max", max},
                       {"min", min},       {"name", name}, {"tips", tips}};
  };
  return QJsonArray{channel(1, 1, "", 100, 50000, "网银支付", "单笔限额5万元"),
                    channel(0, 3, "", 100, 20000, "快捷支付", "维护中"),
                    channel(1, 5, "USDT", 10.5, 100000, "USDT", "按到账时汇率折算人民币"),
                    channel(1, 6, "", 1, 3000, "扫码支付", "")};
}

// Letter case is mixed, so a case-sensitive search for "BEP20" finds nothing here.
QStringList chargeProtocols() { return {"ERC20", "TRC20", "bep20", "matic"}; }

// `restBase` has to end in a slash, because mid(1) drops the leading one of the picture path: "b/"
// gives "b/deposit/receiving/seal.png". One arg() call fills all three places in a single pass, so
// a percent sign inside the base is not expanded again.
QString receivingAccountHtml(const QString& restBase) {
  return QStringLiteral(
             "<h3>演示证券有限公司 收款账户</h3>"
             "<p><img src=\"%1%2\" width=\"48\" height=\"48\" alt=\"\"></p>"
             "<table>"
             "<tr><td>收款银行</td><td>示例银行香港分行</td></tr>"
             "<tr><td>账户名称</td><td>演示证券有限公司</td></tr>"
             "<tr><td>银行账号</td><td>012-345-678901</td></tr>"
             "<tr><td>SWIFT</td><td>DEMOHKHH</td></tr>"
             "<tr><td>银行地址</td><td>香港中环示例大厦</td></tr>"
             "</table>"
             "<p>汇款附言请填写您的资金账号。<a href=\"%1%3\">汇款说明</a></p>")
      .arg(restBase, QString::fromLatin1(kReceivingPicturePath).mid(1), QStringLiteral("deposit/guide.html"));
}

}  // namespace FundsDemoData

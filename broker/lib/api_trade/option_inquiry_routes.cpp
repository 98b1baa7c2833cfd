/*
 * Serves the option enquiry paths: submitting an enquiry, listing enquiries, reading their quotes,
 * importing a spreadsheet, downloading its template and placing an order on a quote. The handlers
 * hold no data of their own; they check the request with one of the refusal functions and then
 * read or change the customer's entry in the shared OptionBook. An opening order refers to a quote
 * item, which in turn belongs to an enquiry, so both are looked up and both are marked. Orders of
 * type "2" are passed on to the exercise code.
 */
#include "api_trade/option_inquiry_routes.h"

#include "api_trade/inquiry_template.h"
#include "api_trade/option_book.h"
#include "api_trade/option_exercise_routes.h"

#include "broker_clock.h"
#include "local_broker.h"
#include "rest/rest_params.h"
#include "universe/security_master.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace {

using RestParams::failure;
using RestParams::serve;
using RestParams::serveReply;

// Splits a slash-joined choice and drops empty pieces: "1M/3M/" gives two, and "/" gives none,
// which the caller refuses.
QStringList pieces(const QString& joined) { return joined.split(u'/', Qt::SkipEmptyParts); }

// Keeps out signs and spaces that toLongLong would accept; an empty text is refused too, since
// all_of alone would pass it.
bool isDigits(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Why an enquiry is refused, or nothing.
std::optional<QString> enquiryRefusal(const RestCall& call) {
  if (!SecurityMaster::instance().byIdText(RestParams::text(call, "commodityId"))) return QStringLiteral("标的不存在");
  const QString principal = RestParams::text(call, "principal");
  // The enquiry's principal is counted in units of 10,000, so 10 stands for 100,000. The limit of
  // 12 digits keeps toLongLong in range, and also the later multiplication by 10000 in
  // orderRefusal.
  if (!isDigits(principal) || principal.size() > 12 || principal.toLongLong() < 10 || principal.toLongLong() % 10 != 0)
    return QStringLiteral("名义本金须为10万的倍数且不少于10万");
  const QStringList structs = pieces(RestParams::text(call, "structs"));
  const QStringList periods = pieces(RestParams::text(call, "timeLimit"));
  if (structs.isEmpty() || structs.size() > 3) return QStringLiteral("结构须为一至三项");
  if (periods.isEmpty() || periods.size() > 3) return QStringLiteral("期限须为一至三项");
  const QString exercise = RestParams::text(call, "exerciseDate");
  // The submit handler turns "5" into T+5 and the other value into T+1, so a further choice has to
  // be added in both places.
  if (exercise != QLatin1String("5") && exercise != QLatin1String("1")) return QStringLiteral("可行权日无效");
  return std::nullopt;
}

// Decides whether an enquiry belongs in the list asked for. An id settles it alone and the other
// filters are then ignored; without one, date range, status and text must all match.
bool listed(const OptionInquiry& inquiry, const RestCall& call) {
  if (const std::optional<qint64> id = RestParams::integer(call, "id")) return inquiry.id == *id;
  const QDate from = QDate::fromString(RestParams::text(call, "startTime"), Qt::ISODate);
  const QDate to = QDate::fromString(RestParams::text(call, "endTime"), Qt::ISODate);
  const QDate day = inquiry.created.date();
  // Both ends are inclusive and compared by day, without the time; a date that does not parse
  // leaves its end open.
  if ((from.isValid() && day < from) || (to.isValid() && day > to)) return false;
  // Status 0, or none, means no filter on status.
  const qint64 status = RestParams::integer(call, "status").value_or(0);
  if (status != 0 && inquiry.status != status) return false;
  const QString text = RestParams::text(call, "codeOrName").trimmed();
  if (text.isEmpty()) return true;
  const UniverseRecord* stock = SecurityMaster::instance().byId(inquiry.stockId);
  // With a search text given, an enquiry whose security cannot be found is left out.
  return stock && (stock->code.contains(text, Qt::CaseInsensitive) || stock->name.contains(text, Qt::CaseInsensitive));
}

// Why an open order is refused, or nothing.
std::optional<QString> orderRefusal(const RestCall& call, const OptionInquiry* inquiry, const OptionQuoteItem* item) {
  if (RestParams::text(call, "orderType") != QLatin1String("1")) return QStringLiteral("订单类型无效");
  // The null tests must come first: the caller passes null for both when the quote item is not
  // found, and the lines below read the enquiry.
  if (!inquiry || !item || item->isOrder != 1) return QStringLiteral("报价不可下单");
  const QString principal = RestParams::text(call, "principal");
  bool ok = false;
  const qint64 n = principal.toLongLong(&ok);
  // The order's principal is in single units but the enquiry's is in units of 10,000. An enquiry
  // of "100" therefore allows orders of 100000 up to 1000000, in steps of 100000.
  const qint64 cap = inquiry->principal.toLongLong() * 10000;
  // `ok` catches a run of digits too long for a qint64, which the digit test lets through.
  if (!isDigits(principal) || !ok || n <= 0 || n % 100000 != 0 || n > cap)
    return QStringLiteral("名义本金须为10万的倍数且不超过报价名义本金");
  const qint64 priceType = RestParams::integer(call, "priceType").value_or(0);
  if (priceType < 1 || priceType > 3) return QStringLiteral("下单方式无效");
  // Two 24-hour times with leading zeros: "09:30-16:00" passes, "9:30-16:00" and "09:30-24:00" do
  // not. Being static, the pattern is built once.
  static const QRegularExpression window(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d-([01]\\d|2[0-3]):[0-5]\\d$"));
  if (!window.match(RestParams::text(call, "orderTime")).hasMatch()) return QStringLiteral("下单时间无效");
  const QString cny = RestParams::text(call, "cny");
  if (cny != QLatin1String("HKD") && cny != QLatin1String("CNH")) return QStringLiteral("交易账户币种无效");
  return std::nullopt;
}

// The spreadsheet upload's refusal, or nothing.
std::optional<QString> importRefusal(const MultipartPart& file) {
  if (!file.fileName || !file.fileName->endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
    return QStringLiteral("仅支持.xlsx文件");
  if (file.data.size() > OptionBook::kMaxImportBytes) return QStringLiteral("文件过大");
  // An .xlsx file is a ZIP archive, and these four bytes open its first entry; an empty upload
  // fails here as well.
  if (!file.data.startsWith(QByteArrayLiteral("PK\x03\x04"))) return QStringLiteral("文件格式不正确");
  return std::nullopt;
}

}  // namespace

namespace OptionInquiryRoutes {

// The type and status texts are constants, so every order put through here reads as an opening
// order waiting to be filled. If the security is not found, its name and codes are empty texts.
QJsonObject orderJson(const OptionOpenOrder& order) {
  const UniverseRecord* stock = SecurityMaster::instance().byId(order.stockId);
  static const char* const kWays[] = {"", "限价", "均价", "市价"};
  // The clamp keeps the index inside kWays; text that is no number becomes 0, whose name is empty.
  const qint64 way = std::clamp<qint64>(order.priceType.toLongLong(), 0, 3);
  return QJsonObject{{"id", order.id},
                     {"orderNo", QStringLiteral("UO%1").arg(order.id)},
                     {"commodity", stock ? stock->name : QString()},
                     {"code", stock ? stock->code : QString()},
                     {"innerCode", stock ? stock->innerCode : QString()},
                     {"orderType", "1"},
                     {"orderTypeStr", "建仓"},
                     {"priceType", order.priceType},
                     {"priceTypeStr", kWays[way]},
                     {"orderPrice", order.orderPrice},
                     {"principal", order.principal},
                     {"orderTime", order.orderTime},
                     {"frozenFee", order.frozenFee},
                     {"optionRate", order.optionRate},
                     {"inquiryItemUid", order.itemUids},
                     {"cny", order.cny},
                     {"status", "1"},
                     {"statusStr", "待成交"},
                     {"createTime", order.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
}

// The handlers capture references to the broker, the core and the book, so these must live as long
// as the paths are served.
void installInquiries(LocalBroker& broker) {
  RestCore& core = RestCore::of(broker);
  OptionBook& book = OptionBook::of(broker);

  serveReply(
      core, QStringLiteral("FinanceAppAPI/option/optionQueryPrice"),
      {"commodityId", "principal", "structs", "timeLimit", "optionStyle", "optionCate", "exerciseDate", "remark"},
      [&book](const RestCall& call) {
        if (const std::optional<QString> refusal = enquiryRefusal(call)) return failure(*refusal);
        book.customer(call.uid);  // seeded first, so the new enquiry is the newest
        // The security can be dereferenced because enquiryRefusal has just found it by the same id
        // text.
        book.submit(call.uid, *SecurityMaster::instance().byIdText(RestParams::text(call, "commodityId")),
                    RestParams::text(call, "principal"), pieces(RestParams::text(call, "structs")),
                    pieces(RestParams::text(call, "timeLimit")),
                    RestParams::text(call, "exerciseDate") == QLatin1String("5") ? QStringLiteral("T+5")
                                                                                 : QStringLiteral("T+1"),
                    RestParams::text(call, "remark"));
        return RestCore::ok();
      });
  core.handle("POST", QStringLiteral("FinanceAppAPI/option/optionQueryQueryPrice"), [&book](const RestCall& call) {
    // All five keys must be present, even when a filter is not used.
    if (auto missing = RestParams::missingKey(call, {"startTime", "endTime", "status", "id", "codeOrName"}))
      return *missing;
    QJsonArray rows;
    const QList<OptionInquiry>& inquiries = book.customer(call.uid).inquiries;
    // Walks the list from its end, so the enquiry added last comes first.
    for (auto it = inquiries.crbegin(); it != inquiries.crend(); ++it)
      if (listed(*it, call)) rows.append(OptionBook::inquiryJson(*it));
    // The envelope is built by hand because it carries a count beside the data; the count is of
    // the rows left after filtering.
    return HttpResponse::json(
        QJsonDocument(QJsonObject{{"code", "0"}, {"count", rows.size()}, {"data", rows}, {"msg", "success"}}));
  });
  serve(
      core, QStringLiteral("FinanceAppAPI/option/optionQueryQueryPriceItem"), {"uids"}, [&book](const RestCall& call) {
        QJsonArray items;
        // An enquiry that is not found gives an empty array, not a failure.
        if (const OptionInquiry* inquiry = book.inquiryByUids(call.uid, RestParams::integer(call, "uids").value_or(-1)))
          for (const OptionQuoteItem& item : inquiry->items) items.append(OptionBook::itemJson(*inquiry, item));
        return QJsonValue(items);
      });
  RestParams::serveUpload(core, QStringLiteral("FinanceAppAPI/option/queryPiceImport"), [&book](const RestCall& call) {
    const MultipartPart& file = *call.checks.file();
    if (const std::optional<QString> refusal = importRefusal(file)) return failure(*refusal);
    // Only the uploader, file name and size are noted; the sheet's rows are not read.
    book.imports.append({call.uid, *file.fileName, file.data.size()});
    book.customer(call.uid);
    // An accepted sheet adds three enquiries of the template's kind.
    const UniverseRecord* stock = SecurityMaster::instance().byInnerCode(QStringLiteral("00700_XHKG"));
    // One enquiry for each period, each for "100", which is 1,000,000 in single units. The reply's
    // row count of 3 has to follow the length of this list.
    const QStringList periods[] = {{QStringLiteral("1M")}, {QStringLiteral("3M")}, {QStringLiteral("6M")}};
    for (const QStringList& period : periods)
      book.submit(call.uid, *stock, QStringLiteral("100"), {QStringLiteral("100%")}, period, QStringLiteral("T+5"),
                  QStringLiteral("EXCEL导入"));
    return RestCore::ok(QJsonObject{{"fileName", *file.fileName}, {"rows", 3}});
  });
  core.handle("GET", QStringLiteral("FinanceAppAPI/option/exportQueryPriceMb"), [&core](const RestCall& call) {
    // For this download the token and uid come in the query string, so the handler checks the
    // session itself.
    const QUrlQuery query = call.request.queryItems();
    const QString token = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    bool uidOk = false;
    const qint64 uid = query.queryItemValue(QStringLiteral("uid"), QUrl::FullyDecoded).toLongLong(&uidOk);
    const std::optional<qint64> owner = token.isEmpty() ? std::nullopt : core.sessionUser(token);
    // A valid token is not enough: its session must belong to the uid named in the request.
    if (!uidOk || !owner || *owner != uid) return failure(QStringLiteral("登录信息无效"));
    HttpResponse file = HttpResponse::text(InquiryTemplate::workbook());
    file.setHeader("Content-Type", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    file.setHeader("Content-Disposition", "attachment; filename=\"inquiry-template.xlsx\"");
    return file;
  });
  serveReply(core, QStringLiteral("FinanceAppAPI/option/optionCreateOrder"),
             {"principal", "orderTime", "orderType", "priceType", "frozenFee", "inquiryItemUid", "commodityId", "id",
              "ykMoney", "orderPrice", "optionRate", "principalEn", "cny"},
             [&book, &broker](const RestCall& call) {
               // Must come before the quote lookup: an exercise names a contract by id, and
               // without this branch orderRefusal would turn it down for its order type.
               if (RestParams::text(call, "orderType") == QLatin1String("2"))
                 return OptionExerciseRoutes::exercise(broker, call);
               auto found = book.item(call.uid, RestParams::integer(call, "inquiryItemUid").value_or(-1));
               OptionInquiry* inquiry = found ? found->first : nullptr;
               OptionQuoteItem* item = found ? found->second : nullptr;
               // Past this point both pointers are set, which the lines below rely on.
               if (const std::optional<QString> refusal = orderRefusal(call, inquiry, item)) return failure(*refusal);
               OptionCustomer& customer = book.customer(call.uid);
               OptionOpenOrder order;
               // Numbered by customer from the orders already held: the first is 4101, and with
               // two present the next is 4103. Removing an order from the list would make a number
               // come up again.
               order.id = 4101 + customer.orders.size();
               order.itemUids = item->uids;
               order.stockId = inquiry->stockId;
               order.principal = RestParams::text(call, "principal");
               order.orderTime = RestParams::text(call, "orderTime");
               order.priceType = RestParams::text(call, "priceType");
               order.orderPrice = RestParams::text(call, "orderPrice");
               order.frozenFee = RestParams::text(call, "frozenFee");
               // The rate comes from the quote and the security from the enquiry, not from the
               // optionRate and commodityId the client sends.
               order.optionRate = item->optionRate;
               order.cny = RestParams::text(call, "cny");
               order.created = QDateTime::fromMSecsSinceEpoch(BrokerClock::of(broker).nowMs());
               // Both pointers lead into the book, so the changes show in later replies; the
               // enquiry is then listed under status 3.
               item->orderState = 1;
               inquiry->status = 3;
               customer.orders.append(order);
               return RestCore::ok();
             });
}

}  // namespace OptionInquiryRoutes

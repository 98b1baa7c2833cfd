#pragma once

#include <QJsonObject>

class LocalBroker;
struct OptionOpenOrder;

// The request-for-quote paths of the REST service: enquiries, their quotes,
// the spreadsheet import and its template, and the open order from a quote.
namespace OptionInquiryRoutes {

void installInquiries(LocalBroker& broker);
// An open order as the option order list reads it.
QJsonObject orderJson(const OptionOpenOrder& order);

}  // namespace OptionInquiryRoutes

#pragma once

#include "pages/splash/splash_state.h"
#include "services/bean/common/resp_rate.h"

#include <QString>
#include <QTime>

#include <optional>

// The steps the option order dialogs share: today's rates into the client's
// table, the average-price window picked and checked, and its wire form.
namespace OptionOrderSteps {

// Puts a rate reply into `splash`'s table (the first entry of a name wins);
// an empty reply keeps the table, which would otherwise make every
// conversion 1. Answers whether the reply held rates (without a start-up
// table there is nothing to replace).
bool replaceRates(SplashState* splash, const RespRate& reply);
// A picked window time as today's "yyyy-MM-dd HH:mm" on the clock seam.
QString todayAt(const QTime& time);
// "结束时间不能比开始时间早!" when the end is less than a second after the start.
std::optional<QString> windowRefusal(const QString& start, const QString& end);
// The window as sent: "HH:mm-HH:mm".
QString orderTime(const QString& start, const QString& end);

}  // namespace OptionOrderSteps

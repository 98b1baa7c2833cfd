#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// Local wall time of epoch milliseconds, the same as
// QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime) gives, without asking the
// C library each time: with TZ unset it reads the zone file again at every
// conversion, which live quotes make many times each. The offset of a whole
// UTC hour is kept once both its ends agree (an hour with a daylight-saving
// switch in it is converted instant by instant); a change of TZ or of the
// zone the C library last loaded drops what was kept. Per thread.
namespace LocalZone {

// Local minus UTC in milliseconds at the instant.
qint64 offsetMs(qint64 epochMs);

// Minutes since local midnight (0..1439).
int minuteOfDay(qint64 epochMs);

QDate date(qint64 epochMs);

// yyyyMMddHHmmss, as the chart records carry it.
QString text14(qint64 epochMs);

}  // namespace LocalZone

#include "gallery/still_clock.h"

#include <QDateTime>

qint64 StillClock::instant() { return QDateTime(QDate(2026, 12, 15), QTime(10, 31, 10)).toMSecsSinceEpoch(); }

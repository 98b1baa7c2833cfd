#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs the process in another time zone (a TZ name such as
// "Europe/London"; nullptr: TZ unset, the system's zone as desktop sessions
// have it) while it lives; the zone before is put back after.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) : previous_(qgetenv("TZ")), hadZone_(qEnvironmentVariableIsSet("TZ")) {
    if (zone)
      qputenv("TZ", QByteArray(zone));
    else
      qunsetenv("TZ");
    tzset();
  }
  ~ScopedTimeZone() {
    if (hadZone_)
      qputenv("TZ", previous_);
    else
      qunsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  QByteArray previous_;
  bool hadZone_;
};

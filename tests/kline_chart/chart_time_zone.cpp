#include <ctime>

#include <QByteArray>
#include <QtGlobal>

// Local-time results depend on the zone: pin it before any test runs, so the
// binary gives the same answers when started directly as under CTest.
namespace {
const bool zonePinned = [] {
  qputenv("TZ", QByteArray("Asia/Shanghai"));
  tzset();
  return true;
}();
}  // namespace

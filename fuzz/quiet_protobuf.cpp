// Shared start-up of the fuzz targets.
#include <google/protobuf/stubs/logging.h>

#include <string>

// Protobuf reports every malformed text field on stderr; at fuzzing speed
// that is only noise.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char*, int, const std::string&) {});
  return 0;
}

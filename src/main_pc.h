#pragma once

// The application library's one exported entry: the host program resolves it
// by name and hands over its command line.
#define QD_ENTRY_SYMBOL "qd_client_main"

extern "C" {
using QdClientMainFn = int (*)(int argc, char** argv);
__attribute__((visibility("default"))) int qd_client_main(int argc, char** argv);
}

#pragma once

#include <QtGlobal>

#include <time.h>

// CPU time in nanoseconds: the calling thread's (on a busy machine a wall
// time holds the waits for a core, the thread's CPU time only its work) and
// the process's, every thread's.
namespace CpuTime {

inline qint64 ofClock(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
inline qint64 threadNs() { return ofClock(CLOCK_THREAD_CPUTIME_ID); }
inline qint64 processNs() { return ofClock(CLOCK_PROCESS_CPUTIME_ID); }

}  // namespace CpuTime

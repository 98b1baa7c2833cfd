#pragma once

#include <functional>

// The workers' share of the process's memory. Their jobs are few and large
// (megabytes of short-lived JSON and text); glibc keeps what a thread freed
// in that thread's allocator arena for the life of the process unless it is
// given back.
namespace WorkerMemory {

// Runs `job` on the calling worker, destroys it (its captures may be the
// largest thing the job held), then gives the allocator's free pages back
// to the system.
void runThenGiveBack(std::function<void()> job);

// Fixes the allocator's two thresholds at glibc's starting values (128 KiB):
// blocks from there up get pages of their own, returned when freed, and an
// arena's free top beyond it is returned at once. glibc otherwise raises both
// after each large block is freed (to twice its size for the top): after the
// universe's megabytes of text and JSON, every worker's arena kept tens of
// MB of free pages resident. Called once at start-up, before any thread.
void setUpAllocator();
inline constexpr int kAllocatorThresholdBytes = 128 * 1024;

// What giving back does (glibc: malloc_trim); tests observe it through this.
// An empty function restores the default.
void setGiveBack(std::function<void()> giveBack);

}  // namespace WorkerMemory

#pragma once

#include <atomic>

// Holds the process-wide instance of one seam: the installed one, or the
// built-in default while nothing is installed. Installing answers the
// previous instance so that a scoped installer (a test fake) can put it back.
template <class Interface>
class SeamSlot {
 public:
  explicit SeamSlot(Interface* fallback) : fallback_(fallback) {}

  Interface& get() const {
    Interface* installed = installed_.load(std::memory_order_acquire);
    return installed ? *installed : *fallback_;
  }

  // nullptr restores the default. The installed object is not owned and must
  // outlive its installation.
  Interface* set(Interface* instance) { return installed_.exchange(instance, std::memory_order_acq_rel); }

 private:
  Interface* fallback_;
  std::atomic<Interface*> installed_{nullptr};
};

// The slot of `Interface`, created on first use with a `Default` instance as
// its fallback. Each seam's .cpp defines its accessor and installer with it:
//   IToast& Seams::toast() { return seamSlot<IToast, ConsoleToast>().get(); }
template <class Interface, class Default>
SeamSlot<Interface>& seamSlot() {
  static Default fallback;
  static SeamSlot<Interface> slot(&fallback);
  return slot;
}

/*
 * Answers the installed generator or Qt's global one, keeping the choice in one atomic pointer.
 */
#include "utils/seams/random_source.h"

#include <QRandomGenerator>

#include <atomic>

namespace {

std::atomic<QRandomGenerator*>& installedRandom() {
  static std::atomic<QRandomGenerator*> installed{nullptr};
  return installed;
}

}  // namespace

QRandomGenerator* Seams::random() {
  QRandomGenerator* installed = installedRandom().load(std::memory_order_acquire);
  return installed ? installed : QRandomGenerator::global();
}

QRandomGenerator* Seams::setRandom(QRandomGenerator* instance) {
  // Answers null when the global generator was in use, so passing the result back restores that
  // state.
  return installedRandom().exchange(instance, std::memory_order_acq_rel);
}

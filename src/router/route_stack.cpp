/*
 * Keeps a stack of built pages in step with a stacked layout and with the controllers that belong
 * to each page. push and replace go through build, which leaves the entries untouched on failure,
 * and then show the new top; pop and the destructor take entries off through remove. The entry id
 * ties this together: build opens the controller scope under it, and remove closes the controllers
 * by it.
 */
#include "router/route_stack.h"

#include "router/controller_registry.h"
#include "router/qd_router.h"

#include <QDebug>
#include <QStackedLayout>

#include <exception>

namespace {
RouteStack*& installedRouteStack() {
  static RouteStack* stack = nullptr;
  return stack;
}
}  // namespace

RouteStack::RouteStack(QStackedLayout* host, QObject* parent) : QObject(parent), host_(host) {}

RouteStack::~RouteStack() {
  // Only the installed stack clears the pointer, so destroying one that was already replaced
  // leaves its successor installed.
  if (installedRouteStack() == this) installedRouteStack() = nullptr;
  while (!entries_.isEmpty()) remove(entries_.takeLast());
}

RouteStack* RouteStack::instance() { return installedRouteStack(); }

RouteStack* RouteStack::install(RouteStack* stack) {
  RouteStack* previous = installedRouteStack();
  installedRouteStack() = stack;
  return previous;
}

std::optional<RouteStack::Entry> RouteStack::build(const QString& route) {
  const std::optional<RouteRecord> record = QDRouter::find(route);
  if (!record || !record->builder) {
    qWarning().noquote() << "no route" << route;
    return std::nullopt;
  }
  // The id is used up even when the build fails, so a later entry never shares an owner with it.
  Entry entry{nextId_++, route, nullptr};
  // Must be open before the builder runs, so that controllers registered while the page is
  // constructed get this entry as owner.
  ControllerRegistry::OwnerScope scope(entry.id);
  try {
    entry.page = record->builder();
  } catch (const std::exception& e) {
    qWarning().noquote() << "building route" << route << "failed:" << e.what();
  }
  if (!entry.page) {
    // A builder that threw may already have registered controllers, and no entry will exist to
    // close them later.
    ControllerRegistry::closeOwnedBy(entry.id);
    return std::nullopt;
  }
  if (host_) host_->addWidget(entry.page);
  return entry;
}

void RouteStack::remove(const Entry& entry) {
  ControllerRegistry::closeOwnedBy(entry.id);
  if (entry.page) {
    if (host_) host_->removeWidget(entry.page);
    entry.page->hide();
    // Deletion waits for the event loop, so a page may pop itself from its own event handler.
    entry.page->deleteLater();
  }
}

void RouteStack::show() {
  if (host_ && !entries_.isEmpty() && entries_.last().page) host_->setCurrentWidget(entries_.last().page);
  Q_EMIT changed();
}

bool RouteStack::push(const QString& route) {
  std::optional<Entry> entry = build(route);
  if (!entry) return false;
  entries_.append(*entry);
  show();
  return true;
}

bool RouteStack::replace(const QString& route) {
  std::optional<Entry> entry = build(route);
  if (!entry) return false;
  // Reached only with the new page built, so a failed replace keeps the current route. On an empty
  // stack this acts as a push.
  if (!entries_.isEmpty()) remove(entries_.takeLast());
  entries_.append(*entry);
  show();
  return true;
}

bool RouteStack::pop() {
  // With two entries the top goes and one stays; with one, nothing changes and changed() is not
  // emitted.
  if (entries_.size() < 2) return false;
  remove(entries_.takeLast());
  show();
  return true;
}

QString RouteStack::current() const { return entries_.isEmpty() ? QString() : entries_.last().name; }

QStringList RouteStack::names() const {
  QStringList out;
  for (const Entry& entry : entries_) out << entry.name;
  return out;
}

QWidget* RouteStack::currentPage() const { return entries_.isEmpty() ? nullptr : entries_.last().page.data(); }

/*
 * Plain value events for financing choices: a record id, two text-and-id pairs and one lone text,
 * each told apart by its type. The constructors' defaults allow an event without arguments.
 */
#pragma once

// Financing: contracts, their applications and the pick lists of the application.

#include "utils/eventbus/bus_event.h"

#include <QString>
#include <QtGlobal>

struct EventFinanceEffect : BusEvent {
  explicit EventFinanceEffect(qint64 recordId = 0) : recordId(recordId) {}
  qint64 recordId;
};

QD_BUS_EVENT(RefreshFinanceRecord);

struct EventPopPeriodResult : BusEvent {
  // Inside the initialiser list the inner `content` and `id` name the parameters, not the members,
  // so the by-value strings are moved in, not copied.
  explicit EventPopPeriodResult(QString content = {}, QString id = {})
      : content(std::move(content)), id(std::move(id)) {}
  QString content;
  QString id;
};

struct EventPopRatioResult : BusEvent {
  explicit EventPopRatioResult(QString content = {}, QString id = {})
      : content(std::move(content)), id(std::move(id)) {}
  QString content;
  QString id;
};

// The new financing ratio.
struct EventFinancePortResult : BusEvent {
  explicit EventFinancePortResult(QString content = {}) : content(std::move(content)) {}
  QString content;
};

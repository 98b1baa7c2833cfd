#pragma once

// Base of every event of the bus. An event is a small immutable record whose
// class is its type; subscribing to BusEvent itself receives every event.
struct BusEvent {
  virtual ~BusEvent() = default;
};

// An event that carries nothing but its type.
#define QD_BUS_EVENT(Name) \
  struct Name : BusEvent {}

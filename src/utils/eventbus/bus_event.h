#pragma once

// Base of every event of the bus. An event is a small immutable record whose
// class is its type; subscribing to BusEvent itself receives every event.
struct BusEvent {
  virtual ~BusEvent() = default;
};

#pragma once

#include "rest/rest_core.h"

class LocalBroker;

// The exercise order on an option contract: "optionCreateOrder" with
// orderType "2".
namespace OptionExerciseRoutes {

// Checks the order against the customer's contract, records it and puts the
// contract under exercise review (status 7), or refuses it with a "msg".
HttpResponse exercise(LocalBroker& broker, const RestCall& call);

}  // namespace OptionExerciseRoutes

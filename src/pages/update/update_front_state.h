#pragma once

// State of the update prompt's controller: the prompt shows only what it was
// built with, so there is nothing to keep.
struct UpdateFrontState {};

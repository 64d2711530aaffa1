// The biology model's identity.
#include "model_id.h"

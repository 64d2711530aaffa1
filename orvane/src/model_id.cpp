// The biology model's identity.
#include "orvane/model_id.h"

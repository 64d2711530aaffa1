#include "model_id.h"

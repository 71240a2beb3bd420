#include "platform/core/Value.h"

#include "core/Constants.h"

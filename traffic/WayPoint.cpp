#include "traffic/WayPoint.h"

#include "traffic/BezierPoint.h"

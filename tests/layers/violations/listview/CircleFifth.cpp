#include "listview/CircleFifth.h"
#include "listview/CircleThird.h"

// A circle of three: CircleThird, CircleFourth, CircleFifth.
#include "listview/CircleFourth.h"

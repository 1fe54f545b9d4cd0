#include "listview/CircleFifth.h"

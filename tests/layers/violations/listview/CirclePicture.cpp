#include "listview/CirclePicture.h"

#include "listview/CircleHeader.h"

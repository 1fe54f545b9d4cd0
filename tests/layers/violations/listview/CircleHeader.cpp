// A header that includes its drag picture, which includes the header back.
#include "listview/CircleHeader.h"
#include "listview/CirclePicture.h"

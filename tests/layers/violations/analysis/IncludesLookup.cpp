// The analyzer that knows the word lists it serves.
#include "lookup/PhraseGroups.h"

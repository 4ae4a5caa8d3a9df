#include "tests/support/SanitizerSuppressions.h"

// Built by the layer check against the data layer's include root: a data source that reaches for
// a pop-up's header must not compile, while its own layer's headers are found.
#include "game/data/Colors.h"
#include "game/ui/popups/SplashLayer.h"

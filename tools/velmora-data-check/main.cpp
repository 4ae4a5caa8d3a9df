// velmora-data-check: the `check` sub-command of velmora-data, which starts it. It loads the
// settings through the game's store and so links the engine's image and audio stack; velmora-data
// itself does not, so its other sub-commands start without loading those libraries.

#include <string>
#include <vector>

#include "tools/velmora-data-check/CheckCommand.h"

int main(int argc, char** argv) {
    return runCheck(std::vector<std::string>(argv + 1, argv + argc));
}

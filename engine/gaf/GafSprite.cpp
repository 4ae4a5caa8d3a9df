#include "engine/gaf/GafSprite.h"

namespace ve {

// Until the engine draws sprites, sprite sub-objects draw nothing.
Node* createGafSprite(const std::string&) {
    return nullptr;
}

}  // namespace ve

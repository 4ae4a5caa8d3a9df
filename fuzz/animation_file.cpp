// The reader of animation files: any text is read or refused without a crash and within the
// memory an asset may ask for.
#include <cstdint>
#include <string>

#include "engine/gaf/GafAssetReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)ve::GafAssetReader::read(text, "fuzz.gaf");
    return 0;
}

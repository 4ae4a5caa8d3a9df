// The property-list reader of sprite sheets: any text is read or refused without a crash, and
// every value of what it read can be asked for in every form.
#include <cstdint>
#include <string>

#include "engine/textures/PropertyList.h"
#include "fuzz/FuzzSupport.h"

namespace {

void visit(const ve::PlistValue& value) {
    (void)value.asString();
    (void)value.asNumber();
    (void)value.asInteger();
    (void)value.asBool();
    for (const auto& [key, member] : value.asDictionary()) {
        visit(member);
    }
    for (const ve::PlistValue& element : value.asArray()) {
        visit(element);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto list = ve::parsePropertyList(text, "fuzz.plist")) {
        visit(*list);
    }
    return 0;
}

#include <cstdio>

#include "game/data/JsonParser.h"
#include "tools/velmora-data/Commands.h"

int runDecode(const Arguments& arguments) {
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: velmora-data decode FILE\n");
        return 2;
    }
    // The failure message is logged by the reader itself.
    const auto document = JsonParser::parseFile(arguments[0], false, true);
    if (!document) {
        return 1;
    }
    const std::optional<std::string> json = JsonParser::serialise(*document);
    if (!json) {
        return 1;
    }
    std::fwrite(json->data(), 1, json->size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

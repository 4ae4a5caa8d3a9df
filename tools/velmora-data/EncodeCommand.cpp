/*
 * Parses a plain JSON file and has JsonParser write it out again; a failure at either stage gives
 * status 1.
 */
#include <cstdio>

#include "game/data/JsonParser.h"
#include "tools/velmora-data/Commands.h"

int runEncode(const Arguments& arguments) {
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: velmora-data encode IN.json OUT\n");
        return 2;
    }
    const auto document = JsonParser::parseFile(arguments[0], false, false);
    if (!document) {
        return 1;
    }
    return JsonParser::writeDocument(*document, arguments[1], true) ? 0 : 1;
}

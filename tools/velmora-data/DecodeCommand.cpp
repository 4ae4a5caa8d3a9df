#include <cstdio>

#include "game/data/JsonParser.h"
#include "tools/velmora-data/Commands.h"

int runDecode(const Arguments& arguments) {
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: velmora-data decode FILE\n");
        return 2;
    }
    // Read in place and printed straight from the document: a settings file of megabytes is
    // held once. The failure message is logged by the reader itself.
    const auto read = JsonParser::parseEncipheredFileInPlace(arguments[0]);
    if (!read || !JsonParser::print(read->document, stdout)) {
        return 1;
    }
    std::fputc('\n', stdout);
    // A full disk under a redirected output is a failure, not a decoded file.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

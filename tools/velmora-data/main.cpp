// velmora-data: command-line work on the game's content.

#include <cstdio>
#include <string_view>

#include "tools/velmora-data/Commands.h"

namespace {

// One row of the table behind both dispatch and help: main compares name with the first argument
// and calls run, while printUsage prints usage.
struct SubCommand {
    std::string_view name;
    std::string_view usage;
    int (*run)(const Arguments&);
};

constexpr SubCommand kSubCommands[] = {
    {"decode", "decode FILE                  print the JSON held in an enciphered data file",
     runDecode},
    {"encode", "encode IN.json OUT           write IN.json in the envelope, as the game does",
     runEncode},
    {"formula", "formula EXPR [NAME=VALUE ...] [--game-time T]  evaluate a data formula",
     runFormula},
    {"check", "check FOLDER                 list the broken cross-references of a content folder",
     runCheck},
};

int printUsage() {
    std::fprintf(stderr, "usage: velmora-data SUB-COMMAND ...\n");
    for (const SubCommand& subCommand : kSubCommands) {
        // A string_view need not end in a null, so its length is passed as the precision, which
        // printf takes as an int.
        std::fprintf(stderr, "  velmora-data %.*s\n", static_cast<int>(subCommand.usage.size()),
                     subCommand.usage.data());
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return printUsage();
    }
    const std::string_view name = argv[1];
    for (const SubCommand& subCommand : kSubCommands) {
        if (subCommand.name == name) {
            // Drops the program and sub-command names: for "decode a.dat" the handler gets just
            // "a.dat", and its result becomes the exit status.
            return subCommand.run(Arguments(argv + 2, argv + argc));
        }
    }
    return printUsage();
}

/*
 * Carries an EconomyPlayer between processes as text: a line with the player and the level count,
 * one line of numbers per level, then the problem text as it stands.
 */
#include "tools/velmora-balance/Economy.h"

#include <cstdio>
#include <sstream>

namespace balance {

std::string EconomyPlayer::toText() const {
    std::ostringstream text;
    text << player << ' ' << levels.size() << '\n';
    for (const EconomyLevel& level : levels) {
        text << level.level << ' ' << level.attempts << ' ' << level.won << ' ' << level.stuck
             << ' ' << level.left << ' ' << level.nectarEarned << ' ' << level.newStars << ' '
             << level.gradeSumAtFirst << ' ' << level.gradeUpsBought << '\n';
    }
    text << problem;
    return text.str();
}

bool EconomyPlayer::fromText(const std::string& text, EconomyPlayer& player) {
    std::istringstream stream(text);
    size_t count = 0;
    if (!(stream >> player.player >> count)) {
        return false;
    }
    player.levels.assign(count, EconomyLevel{});
    for (EconomyLevel& level : player.levels) {
        if (!(stream >> level.level >> level.attempts >> level.won >> level.stuck >> level.left >>
              level.nectarEarned >> level.newStars >> level.gradeSumAtFirst >>
              level.gradeUpsBought)) {
            return false;
        }
    }
    // The last number leaves its line break unread. Dropping it keeps it out of the problem, which
    // runs to the end of the text, line breaks included; an empty problem still returns true.
    stream.ignore(1);
    std::getline(stream, player.problem, '\0');
    return true;
}

}  // namespace balance

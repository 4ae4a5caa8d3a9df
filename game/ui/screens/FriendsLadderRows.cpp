/*
 * Picks ranks first, then copies the entries the answer has for them. Own rank 15 of 20 gives 1 to
 * 10, 14, 15 and 16.
 */
#include "game/ui/screens/FriendsLadderRows.h"

#include <algorithm>
#include <vector>

FriendsLadderRows::Entries FriendsLadderRows::choose(const Entries& answer, unsigned ownRank) {
    const unsigned count = static_cast<unsigned>(answer.size());
    std::vector<unsigned> ranks;
    const auto addRange = [&ranks](unsigned from, unsigned to) {
        for (unsigned rank = from; rank <= to; ++rank) {
            ranks.push_back(rank);
        }
    };
    if (ownRank < kTop) {
        // Also the case of rank 0.
        addRange(1, std::min(count, kTop));
    } else if (ownRank <= kTop + 1) {
        addRange(1, ownRank);
    } else {
        addRange(1, kTop);
        addRange(ownRank - 1, ownRank);
    }
    if (ownRank >= kTop && ownRank < count) {
        ranks.push_back(ownRank + 1);
    }
    Entries rows;
    for (unsigned rank : ranks) {
        if (const auto found = answer.find(rank); found != answer.end()) {
            rows.emplace(rank, found->second);
        }
    }
    return rows;
}

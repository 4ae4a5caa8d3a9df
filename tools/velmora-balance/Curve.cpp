/*
 * Turns session and player records into per-level figures, writes those figures as fixed-width
 * tables and CSV text, and tests them against the balance targets. Aggregation comes first:
 * sessions are grouped by pass and level, economy records by level, and the writers and checks
 * then work on the resulting points. The order of the printed cells is set in one place per point
 * type, so the table headers, column widths and CSV headers must all change together with it. No
 * state is kept between calls.
 */
#include "tools/velmora-balance/Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace balance {

namespace {

// Rounds to the given number of decimals, so 66.667 with 1 decimal gives "66.7". The table and CSV
// cells and the figures in the miss lines pass through here, while the checks compare the
// unrounded values.
std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes its own copy because it sorts, which leaves the caller's order alone. An even count
// averages the two middle values: {9, 1, 4, 2} sorts to {1, 2, 4, 9} and gives (2 + 4) / 2 = 3. An
// empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The printed figures of a point, shared by the table and the CSV.
std::vector<std::string> figures(const CurvePoint& point) {
    // These eight cells, the five loss counts and the mean eaten make 14. The header and widths in
    // curveTable must have the same number and order, and the header in curveCsv the same after
    // its leading grades column.
    std::vector<std::string> row{std::to_string(point.facts.level),
                                 point.facts.wasps ? "yes" : "no",
                                 std::to_string(point.facts.recommendedGrade),
                                 std::to_string(point.sessions),
                                 fixed(point.winPercent, 1),
                                 fixed(point.meanTimeWins, 1),
                                 fixed(point.meanTimeAll, 1),
                                 fixed(point.meanStarsWins, 2)};
    for (int loss : point.losses) {
        row.push_back(std::to_string(loss));
    }
    row.push_back(fixed(point.meanEaten, 1));
    return row;
}

std::vector<std::string> figures(const EconomyPoint& point) {
    // Eleven cells, in the order of the headers in economyTable and economyCsv. The last is three
    // times the recommended grade, so that it can be read against the median grade sum before it:
    // grade 2 prints 6.
    return {std::to_string(point.level),
            std::to_string(point.players),
            fixed(point.medianAttempts, 1),
            std::to_string(point.worstAttempts),
            std::to_string(point.stuck),
            std::to_string(point.left),
            fixed(point.nectarPerWin, 1),
            fixed(point.nectarPerStar, 1),
            fixed(point.gradeUpPrice, 1),
            fixed(point.medianGradeSum, 1),
            std::to_string(3 * point.recommendedGrade)};
}

// Cells are written without quoting, so none may contain the separator. The figures hold only
// numbers, "yes" and "no".
std::string joined(const std::vector<std::string>& cells, const char* separator) {
    std::string line;
    for (size_t index = 0; index < cells.size(); ++index) {
        line += (index ? separator : "") + cells[index];
    }
    return line;
}

// Right-aligns each cell by padding on the left. There must be at least as many widths as cells,
// since the index is not checked.
std::string aligned(const std::vector<std::string>& cells, const std::vector<int>& widths) {
    std::string line;
    for (size_t index = 0; index < cells.size(); ++index) {
        const std::string& cell = cells[index];
        const int width = widths[index];
        // The size is cast to int before the subtraction because an unsigned result would wrap to
        // a huge padding when a cell is wider than its column. Such a cell gets no padding and
        // pushes the rest of the row to the right.
        line += std::string(std::max<int>(0, width - static_cast<int>(cell.size())), ' ') + cell;
    }
    return line;
}

}  // namespace

std::vector<CurvePoint> curveOf(const std::vector<SessionRecord>& sessions,
                                const std::vector<LevelFacts>& facts) {
    // The ordered map sorts by pass and then by level, so the returned curve has ascending levels
    // within each pass. curveMisses relies on this when it compares neighbours. The stored
    // pointers refer to the caller's sessions, which outlive the map.
    std::map<std::pair<int, unsigned>, std::vector<const SessionRecord*>> byLevel;
    for (const SessionRecord& session : sessions) {
        byLevel[{static_cast<int>(session.grades), session.level}].push_back(&session);
    }
    std::vector<CurvePoint> curve;
    for (const auto& [key, played] : byLevel) {
        CurvePoint point;
        point.grades = static_cast<Grades>(key.first);
        // Facts are looked up by position, so they must be sorted by level, starting at 1 without
        // gaps. A level outside the list makes at() throw.
        point.facts = facts.at(key.second - 1);
        point.sessions = static_cast<int>(played.size());
        int wins = 0;
        double winTime = 0;
        double allTime = 0;
        double stars = 0;
        double eaten = 0;
        for (const SessionRecord* session : played) {
            allTime += session->time;
            eaten += session->eaten;
            if (session->outcome == Outcome::Win) {
                ++wins;
                winTime += session->time;
                stars += session->stars;
            } else {
                // The outcomes other than Win must have the values 1 to 5, in the order of the
                // losses array, for this index to stay within 0 to 4.
                ++point.losses[static_cast<int>(session->outcome) - 1];
            }
        }
        // A group exists only once a session has been put in it, so the divisor is at least 1. For
        // example, 30 wins in 40 sessions give 75. The means over wins need their own zero check,
        // because a level may have none.
        point.winPercent = 100.0 * wins / point.sessions;
        point.meanTimeWins = wins ? winTime / wins : 0;
        point.meanTimeAll = allTime / point.sessions;
        point.meanStarsWins = wins ? stars / wins : 0;
        point.meanEaten = eaten / point.sessions;
        curve.push_back(point);
    }
    return curve;
}

std::vector<EconomyPoint> economyOf(const std::vector<EconomyPlayer>& players,
                                    const std::vector<LevelFacts>& facts, double gradeUpPrice) {
    std::vector<EconomyPoint> economy;
    // Walking the facts on the outside gives the result their order, whatever the order of the
    // players' records.
    for (const LevelFacts& fact : facts) {
        EconomyPoint point;
        point.level = fact.level;
        point.recommendedGrade = fact.recommendedGrade;
        point.gradeUpPrice = gradeUpPrice;
        std::vector<double> attempts;
        std::vector<double> gradeSums;
        double nectar = 0;
        double stars = 0;
        int wins = 0;
        for (const EconomyPlayer& player : players) {
            for (const EconomyLevel& level : player.levels) {
                if (level.level != fact.level) {
                    continue;
                }
                ++point.players;
                attempts.push_back(level.attempts);
                gradeSums.push_back(static_cast<double>(level.gradeSumAtFirst));
                point.worstAttempts = std::max(point.worstAttempts, level.attempts);
                point.stuck += level.stuck ? 1 : 0;
                point.left += level.left;
                // Nectar and stars are summed over won levels only. Two wins with 30 and 50 nectar
                // and 3 and 1 new stars give 40 per win and 20 per star.
                if (level.won) {
                    ++wins;
                    nectar += level.nectarEarned;
                    stars += level.newStars;
                }
            }
        }
        // A level that no player reached is left out rather than shown as a row of zeros.
        if (point.players == 0) {
            continue;
        }
        point.medianAttempts = median(attempts);
        point.medianGradeSum = median(gradeSums);
        point.nectarPerWin = wins ? nectar / wins : 0;
        // Tested on the star sum and not on the wins, since wins may bring no new stars.
        point.nectarPerStar = stars > 0 ? nectar / stars : 0;
        economy.push_back(point);
    }
    return economy;
}

// Prints one pass, picked from a curve that may hold both. The title and header appear even if the
// pass has no points.
std::string curveTable(const std::vector<CurvePoint>& curve, Grades grades) {
    const std::vector<std::string> header{"level",   "wasps",  "R",     "runs", "win%",
                                          "t(wins)", "t(all)", "stars", "wasp", "time",
                                          "hunger",  "left",   "stuck", "eaten"};
    const std::vector<int> widths{5, 6, 3, 5, 7, 8, 7, 6, 5, 5, 7, 5, 6, 6};
    std::string table = std::string(grades == Grades::New ? "New player" : "Recommended grades") +
                        " (grade " + (grades == Grades::New ? "1" : "R") + ")\n" +
                        aligned(header, widths) + "\n";
    for (const CurvePoint& point : curve) {
        if (point.grades == grades) {
            table += aligned(figures(point), widths) + "\n";
        }
    }
    return table;
}

std::string economyTable(const std::vector<EconomyPoint>& economy, int players) {
    const std::vector<std::string> header{"level", "players", "tries", "worst",  "stuck", "left",
                                          "n/win", "n/star",  "n/up",  "grades", "3R"};
    const std::vector<int> widths{5, 8, 6, 6, 6, 5, 7, 7, 6, 7, 4};
    std::string table = "Economy (" + std::to_string(players) +
                        " players from a new file; n/up: nectar of a usual grade-up)\n" +
                        aligned(header, widths) + "\n";
    for (const EconomyPoint& point : economy) {
        table += aligned(figures(point), widths) + "\n";
    }
    return table;
}

std::string curveCsv(const std::vector<CurvePoint>& curve) {
    std::string csv =
        "grades,level,wasps,R,sessions,win_percent,mean_time_wins,mean_time_all,mean_stars_wins,"
        "loss_wasp,loss_time,loss_hunger,left,stuck,mean_eaten\n";
    for (const CurvePoint& point : curve) {
        // The pass name leads each row because both passes share this one file.
        csv += std::string(gradesName(point.grades)) + "," + joined(figures(point), ",") + "\n";
    }
    return csv;
}

std::string economyCsv(const std::vector<EconomyPoint>& economy) {
    std::string csv =
        "level,players,median_attempts,worst_attempts,stuck,left,nectar_per_win,nectar_per_star,"
        "grade_up_price,median_grade_sum,three_r\n";
    for (const EconomyPoint& point : economy) {
        csv += joined(figures(point), ",") + "\n";
    }
    return csv;
}

// Judges only the pass at recommended grades. The checks are independent, so one level can yield
// several lines.
std::vector<std::string> curveMisses(const std::vector<CurvePoint>& curve) {
    std::vector<std::string> misses;
    std::vector<const CurvePoint*> points;
    for (const CurvePoint& point : curve) {
        if (point.grades == Grades::Recommended) {
            points.push_back(&point);
        }
    }
    const auto percent = [](double value) { return fixed(value, 1) + " %"; };
    // Finds the lowest level with wasps in this pass. Zero means none was found, which works
    // because levels count from 1.
    unsigned firstWasps = 0;
    for (const CurvePoint* point : points) {
        if (point->facts.wasps && firstWasps == 0) {
            firstWasps = point->facts.level;
        }
    }
    for (size_t index = 0; index < points.size(); ++index) {
        const CurvePoint& point = *points[index];
        const std::string name = "level " + std::to_string(point.facts.level);
        if (point.facts.level == 1 && point.winPercent < 95) {
            misses.push_back(name + " wins " + percent(point.winPercent) + ", under 95 %");
        }
        if (point.winPercent < 35) {
            misses.push_back(name + " wins " + percent(point.winPercent) + ", under 35 %");
        }
        // Compares only levels that follow each other directly, so a gap in the played levels is
        // not taken for a drop. A fall of exactly 25 points passes.
        if (index > 0 && points[index - 1]->facts.level + 1 == point.facts.level &&
            points[index - 1]->winPercent - point.winPercent > 25) {
            misses.push_back(name + " wins " + percent(point.winPercent) +
                             ", more than 25 points below level " +
                             std::to_string(points[index - 1]->facts.level) + " (" +
                             percent(points[index - 1]->winPercent) + ")");
        }
        // A calm level (one without wasps after they have come) must not be a free win.
        if (!point.facts.wasps && firstWasps != 0 && point.facts.level > firstWasps) {
            // Some other level of the block must have a strictly higher win rate. A calm level
            // that ties for the top, or stands alone in its block among the played levels, is
            // therefore a miss.
            const bool belowAnother =
                std::any_of(points.begin(), points.end(), [&](const CurvePoint* other) {
                    return other != &point && other->facts.block == point.facts.block &&
                           other->winPercent > point.winPercent;
                });
            if (!belowAnother) {
                misses.push_back(name + " (no wasps) wins " + percent(point.winPercent) +
                                 ", the easiest of block " + std::to_string(point.facts.block));
            }
        }
        // The band applies to the final point only when it is level 24 or later, so a run cut
        // short at level 10 is not held to it. Both 35 and 55 are inside the band.
        const bool last = index + 1 == points.size() && point.facts.level >= 24;
        if (last && (point.winPercent < 35 || point.winPercent > 55)) {
            misses.push_back(name + " wins " + percent(point.winPercent) + ", outside 35-55 %");
        }
    }
    return misses;
}

std::vector<std::string> economyMisses(const std::vector<EconomyPoint>& economy,
                                       const std::vector<EconomyPlayer>& players) {
    std::vector<std::string> misses;
    for (const EconomyPoint& point : economy) {
        // Allows one grade less than three times R: for R = 2 the floor is 5, so a median of 4.5
        // is a miss and 5 is not. The 3.0 keeps the sum in floating point, where R = 0 gives -1
        // instead of wrapping.
        const double floor = 3.0 * point.recommendedGrade - 1;
        if (point.medianGradeSum < floor) {
            misses.push_back("economy: level " + std::to_string(point.level) +
                             " is first tried at a median grade sum of " +
                             fixed(point.medianGradeSum, 1) +
                             ", under 3R - 1 = " + fixed(floor, 0));
        }
        if (point.left > 0) {
            misses.push_back("economy: level " + std::to_string(point.level) + ": " +
                             std::to_string(point.left) + " sessions left at the first-case offer");
        }
    }
    // Counts each player at most once, however many levels they were stuck on, unlike the
    // per-level counts in the points.
    int stuck = 0;
    for (const EconomyPlayer& player : players) {
        stuck += std::any_of(player.levels.begin(), player.levels.end(),
                             [](const EconomyLevel& level) { return level.stuck; })
                     ? 1
                     : 0;
    }
    // Integer form of "more than 5 %": of 40 players, 2 stuck give 40 > 40 and pass, while 3 give
    // 60 and are a miss. With no players nothing is reported.
    if (stuck * 20 > static_cast<int>(players.size())) {
        misses.push_back("economy: " + std::to_string(stuck) + " of " +
                         std::to_string(players.size()) + " players stuck, more than 1 in 20");
    }
    return misses;
}

}  // namespace balance

/*
 * Draws the balance chart as one SVG string, with wins per level in the upper panel and grades in
 * the lower one. Both panels share a horizontal scale that gives each level an equal column, so a
 * level's marks line up from top to bottom. SVG paints elements in document order, so the order of
 * the appends is the stacking order: background and shading first, then grid and guide lines, then
 * the curves and labels. The classes and data attributes on some shapes carry the level, pass or
 * win rate behind them.
 */
#include <cstdio>
#include <string>

#include "tools/velmora-balance/Curve.h"

namespace balance {

namespace {

// Layout in SVG units, where y grows downwards, so each panel's top is a smaller number than its
// bottom. The space right of kRight and left of kLeft holds labels.
constexpr double kWidth = 1010;
constexpr double kLeft = 70;
constexpr double kRight = 900;
constexpr double kWinTop = 50;
constexpr double kWinBottom = 370;
constexpr double kGradeTop = 440;
constexpr double kGradeBottom = 540;
constexpr double kHeight = 580;
// Top of the grade scale. A higher grade would be drawn above the lower panel.
constexpr double kMaxGrade = 5;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Maps levels, percentages and grades to chart coordinates. Only the horizontal scale depends on
// the data.
struct Axes {
    // Number of columns. Levels are expected to run from 1 to this count, or their marks fall
    // outside the plot.
    size_t levels;
    // Centre of a level's column. With 10 levels a column is 83 wide, so level 1 lies at 111.5 and
    // level 10 at 858.5. Fractions are allowed: a level minus 0.5 is the left edge of its column.
    double x(double level) const {
        return kLeft + (level - 0.5) * (kRight - kLeft) / static_cast<double>(levels);
    }
    double step() const { return (kRight - kLeft) / static_cast<double>(levels); }
    // Subtracts from the bottom because y grows downwards: 0 % is 370, 35 % is 258 and 100 % is
    // 50.
    static double win(double percent) {
        return kWinBottom - percent / 100 * (kWinBottom - kWinTop);
    }
    // The same flip for the lower panel: grade 0 is 540, grade 2 is 500 and grade 5 is 440.
    static double grade(double value) {
        return kGradeBottom - value / kMaxGrade * (kGradeBottom - kGradeTop);
    }
};

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
           "\" y2=\"" + number(y2) + "\" " + style + "/>\n";
}

// The words go in unescaped, so a caller must not pass a bare "<" or "&".
std::string text(double x, double y, const std::string& words, const std::string& style = "") {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" " + style + ">" + words +
           "</text>\n";
}

// Builds the line and its dots in one loop so that they share coordinates. The line joins points
// in the order of the curve, so levels must ascend within the pass, as they do in the result of
// curveOf.
std::string passCurve(const std::vector<CurvePoint>& curve, Grades grades, const Axes& axes,
                      const char* colour) {
    std::string points;
    std::string marks;
    for (const CurvePoint& point : curve) {
        if (point.grades != grades) {
            continue;
        }
        const double x = axes.x(point.facts.level);
        const double y = Axes::win(point.winPercent);
        points += number(x) + "," + number(y) + " ";
        char win[32];
        std::snprintf(win, sizeof win, "%.1f", point.winPercent);
        marks += "<circle class=\"win\" data-grades=\"" + std::string(gradesName(grades)) +
                 "\" data-level=\"" + std::to_string(point.facts.level) + "\" data-win=\"" + win +
                 "\" cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"4\" fill=\"" + colour +
                 "\"/>\n";
    }
    // A pass that was not played adds nothing, rather than an empty polyline.
    if (points.empty()) {
        return "";
    }
    // The dots follow the line so that they are painted over it.
    return "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
           "\" stroke-width=\"2.5\" points=\"" + points + "\"/>\n" + marks;
}

}  // namespace

std::string curveSvg(const std::vector<CurvePoint>& curve, const std::vector<EconomyPoint>& economy,
                     const std::vector<LevelFacts>& facts) {
    const Axes axes{facts.size()};
    // Texts are 12 units high unless they say otherwise.
    const std::string font = "font-family=\"sans-serif\"";
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) +
                      "\" height=\"" + number(kHeight) + "\" viewBox=\"0 0 " + number(kWidth) +
                      " " + number(kHeight) + "\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += text(kLeft, 28, "Wins per level (scripted player)",
                font + " font-size=\"16\" font-weight=\"bold\"");

    // Levels without wasps, shaded; the last level's target band.
    // One label over each run of levels without wasps.
    for (size_t index = 0; index < facts.size(); ++index) {
        const LevelFacts& fact = facts[index];
        if (fact.wasps) {
            continue;
        }
        // The shading covers the level's whole column, from half a step left of its centre to half
        // a step right, so neighbouring calm levels form one unbroken area.
        svg += "<rect class=\"no-wasps\" data-level=\"" + std::to_string(fact.level) + "\" x=\"" +
               number(axes.x(fact.level) - axes.step() / 2) + "\" y=\"" + number(kWinTop) +
               "\" width=\"" + number(axes.step()) + "\" height=\"" + number(kWinBottom - kWinTop) +
               "\" fill=\"#e8f3e8\"/>\n";
        // Only the first level of a run gets here. The loop finds the run's last level, and the
        // label is centred between the two: for levels 4 to 6 it stands over level 5.
        if (index == 0 || facts[index - 1].wasps) {
            size_t last = index;
            while (last + 1 < facts.size() && !facts[last + 1].wasps) {
                ++last;
            }
            const double middle = (axes.x(fact.level) + axes.x(facts[last].level)) / 2;
            svg += text(middle, kWinTop - 4, "no wasps",
                        font + " font-size=\"10\" text-anchor=\"middle\" fill=\"#2a7a2a\"");
        }
    }
    if (!facts.empty()) {
        // Uses the count of facts as the number of the last level.
        const double x = axes.x(static_cast<double>(facts.size()));
        // The rectangle starts at the higher percentage because y grows downwards: 55 % is y 194,
        // 35 % is y 258, so the height is 64.
        svg += "<rect class=\"last-band\" x=\"" + number(x - axes.step() / 2) + "\" y=\"" +
               number(Axes::win(55)) + "\" width=\"" + number(axes.step()) + "\" height=\"" +
               number(Axes::win(35) - Axes::win(55)) + "\" fill=\"#f5d5a0\" stroke=\"#c08020\"/>\n";
        svg += text(x - axes.step() / 2 - 4, Axes::win(45) + 4, "35-55 %",
                    font + " font-size=\"10\" text-anchor=\"end\" fill=\"#a06010\"");
    }

    // Grid, floor and axes of the wins.
    for (int percent = 0; percent <= 100; percent += 25) {
        svg += line(kLeft, Axes::win(percent), kRight, Axes::win(percent), "stroke=\"#dddddd\"");
        svg += text(kLeft - 8, Axes::win(percent) + 4, std::to_string(percent) + " %",
                    font + " text-anchor=\"end\"");
    }
    svg += line(kLeft, Axes::win(35), kRight, Axes::win(35),
                "class=\"floor\" stroke=\"#cc2222\" stroke-dasharray=\"6 4\" stroke-width=\"1.5\"");
    svg += text(kRight + 4, Axes::win(35) + 4, "35 % floor",
                font + " font-size=\"10\" fill=\"#cc2222\"");
    // Starts at 1 because each level is compared with the one before it.
    for (size_t index = 1; index < facts.size(); ++index) {
        if (facts[index].block != facts[index - 1].block) {
            // Half a level back is the border between two columns. With 10 levels and a block
            // starting at level 6, the line stands at 485 and runs through both panels.
            const double x = axes.x(static_cast<double>(facts[index].level) - 0.5);
            svg += line(x, kWinTop, x, kGradeBottom,
                        "class=\"block\" stroke=\"#666666\" stroke-dasharray=\"3 3\"");
        }
    }
    for (const LevelFacts& fact : facts) {
        svg += text(axes.x(fact.level), kWinBottom + 16, std::to_string(fact.level),
                    font + " text-anchor=\"middle\"");
    }
    svg += text((kLeft + kRight) / 2, kWinBottom + 32, "level", font + " text-anchor=\"middle\"");

    svg += passCurve(curve, Grades::New, axes, "#1f5fbf");
    svg += passCurve(curve, Grades::Recommended, axes, "#e07b00");
    const double legendX = axes.x(14.6);
    const double legendY = Axes::win(27);
    svg += "<circle cx=\"" + number(legendX) + "\" cy=\"" + number(legendY) +
           "\" r=\"4\" fill=\"#1f5fbf\"/>\n" +
           text(legendX + 10, legendY + 4, "new player (grade 1)", font);
    svg += "<circle cx=\"" + number(legendX) + "\" cy=\"" + number(legendY + 18) +
           "\" r=\"4\" fill=\"#e07b00\"/>\n" +
           text(legendX + 10, legendY + 22, "usual insects at the recommended grade R", font);

    // The economy's grades at each level's first attempt against R.
    svg += text(kLeft, kGradeTop - 8,
                "Economy: median usual grade at the first attempt (sum / 3) against R", font);
    for (int grade = 0; grade <= kMaxGrade; ++grade) {
        svg += line(kLeft, Axes::grade(grade), kRight, Axes::grade(grade), "stroke=\"#eeeeee\"");
        svg += text(kLeft - 8, Axes::grade(grade) + 4, std::to_string(grade),
                    font + " text-anchor=\"end\"");
    }
    // Gives each level two points, at the left and right edges of its column, which draws a
    // staircase. With 10 levels, grades 1 and 2 give 70,520 153,520 153,500 236,500; the shared x
    // of 153 makes the vertical step.
    std::string recommended;
    for (const LevelFacts& fact : facts) {
        const double y = Axes::grade(fact.recommendedGrade);
        recommended += number(axes.x(fact.level) - axes.step() / 2) + "," + number(y) + " " +
                       number(axes.x(fact.level) + axes.step() / 2) + "," + number(y) + " ";
    }
    svg +=
        "<polyline class=\"recommended\" fill=\"none\" stroke=\"#888888\" stroke-width=\"2\" "
        "points=\"" +
        recommended + "\"/>\n";
    for (const EconomyPoint& point : economy) {
        svg += "<circle class=\"grade\" data-level=\"" + std::to_string(point.level) + "\" cx=\"" +
               number(axes.x(point.level)) + "\" cy=\"" +
               number(Axes::grade(point.medianGradeSum / 3)) + "\" r=\"3.5\" fill=\"#2a8a2a\"/>\n";
    }
    // Says why the lower panel has no dots. The line for R is still drawn, as it comes from the
    // facts alone.
    if (economy.empty()) {
        svg += text((kLeft + kRight) / 2, (kGradeTop + kGradeBottom) / 2, "(economy not run)",
                    font + " text-anchor=\"middle\" fill=\"#999999\"");
    }
    svg += text(kRight + 4, kGradeTop + 14, "grey: R", font + " font-size=\"10\" fill=\"#666666\"");
    svg += text(kRight + 4, kGradeTop + 28, "green: median",
                font + " font-size=\"10\" fill=\"#2a8a2a\"");
    svg += "</svg>\n";
    return svg;
}

}  // namespace balance

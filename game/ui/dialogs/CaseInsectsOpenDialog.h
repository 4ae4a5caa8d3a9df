#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace ve::ui {
class Button;
}

// A plain report of an opened bonus case: the insects it gave with their counts and the insects
// it upgraded, over a dimmed screen, with a button that removes the report.
class CaseInsectsOpenDialog : public ve::Node {
public:
    static CaseInsectsOpenDialog* create(const std::string& caseName,
                                         const std::map<std::string, unsigned>& counts,
                                         const std::vector<std::string>& upgradedInsects);
    bool init(const std::string& caseName, const std::map<std::string, unsigned>& counts,
              const std::vector<std::string>& upgradedInsects);

    // One line per insect given ("Fly - 2"), insects of count 0 left out, in name order.
    static std::string countsText(const std::map<std::string, unsigned>& counts);
    // One line per upgraded insect ("1 Gr Fly -> 2 Gr Fly") with its current grade.
    static std::string upgradesText(const std::vector<std::string>& upgradedInsects);

    ve::ui::Button* getCloseButton() const { return closeButton_; }

private:
    void addPanel();
    void addTexts(const std::string& caseName, const std::map<std::string, unsigned>& counts,
                  const std::vector<std::string>& upgradedInsects);
    void addCloseButton();

    ve::ui::Button* closeButton_ = nullptr;
};

#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace ve::ui {

// Pages (layouts of the view's size) side by side; a drag moves between them and a release
// settles on a page: the next or previous one when the drag went far enough, else the same.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;
    // The part of the view's width a drag must cover to turn the page.
    static constexpr float kTurnDistance = 0.15f;
    // Seconds a page takes to settle.
    static constexpr float kSettleTime = 0.3f;

    VE_CREATE_FUNC(PageView)
    bool init() override;

    void addPage(Layout* page);
    void insertPage(Layout* page, size_t index);
    void removePage(Layout* page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    const std::vector<RefPtr<Layout>>& getPages() const { return pages_; }
    Layout* getPage(size_t index) const;

    // At once.
    void setCurrentPageIndex(size_t index);
    // Over the settle time.
    void scrollToPage(size_t index);
    size_t getCurrentPageIndex() const { return currentPage_; }

    void addEventListener(ccPageViewCallback callback) { pageCallback_ = std::move(callback); }
    void setContentSize(const Size& size) override;

protected:
    void handleRelease(const Vec2& point) override;

private:
    void layoutPages();
    void turnTo(size_t index, float time);

    std::vector<RefPtr<Layout>> pages_;
    size_t currentPage_ = 0;
    ccPageViewCallback pageCallback_;
};

}  // namespace ve::ui

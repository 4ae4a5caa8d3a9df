/*
 * Places pages in the scroll view's inner container, page i starting i view widths from the left.
 * Inserting, removing or resizing runs the layout again, which ends by bringing the current page
 * into view. Direct jumps, animated turns and drag releases meet in turnTo, which records the new
 * page before the container moves.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

namespace ve::ui {

bool PageView::init() {
    ScrollView::init();
    setDirection(Direction::HORIZONTAL);
    return true;
}

void PageView::addPage(Layout* page) {
    insertPage(page, pages_.size());
}

void PageView::insertPage(Layout* page, size_t index) {
    if (page == nullptr) {
        return;
    }
    index = std::min(index, pages_.size());
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), page);
    addChild(page);
    layoutPages();
}

void PageView::removePage(Layout* page) {
    auto found = std::find(pages_.begin(), pages_.end(), page);
    if (found != pages_.end()) {
        removePageAtIndex(static_cast<size_t>(found - pages_.begin()));
    }
}

void PageView::removePageAtIndex(size_t index) {
    if (index >= pages_.size()) {
        return;
    }
    pages_[index]->removeFromParent();
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    // Pulls the index back when it runs past the shortened list: with three pages and index 2
    // current, removing one gives min(2, 1) = 1.
    currentPage_ = pages_.empty() ? 0 : std::min(currentPage_, pages_.size() - 1);
    layoutPages();
}

void PageView::removeAllPages() {
    for (const RefPtr<Layout>& page : pages_) {
        page->removeFromParent();
    }
    pages_.clear();
    currentPage_ = 0;
    layoutPages();
}

Layout* PageView::getPage(size_t index) const {
    return index < pages_.size() ? pages_[index].get() : nullptr;
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

void PageView::layoutPages() {
    const Size& view = getContentSize();
    if (getInnerContainer() == nullptr) {
        return;
    }
    for (size_t index = 0; index < pages_.size(); ++index) {
        pages_[index]->setContentSize(view);
        pages_[index]->setAnchorPoint(Vec2::ZERO);
        pages_[index]->setPosition(view.width * static_cast<float>(index), 0);
    }
    // Size goes before position, because the position is clamped against the container's size.
    // Three pages 480 wide give 1440, and page 2 then sits at -960, the lowest x allowed.
    setInnerContainerSize(
        {view.width * static_cast<float>(std::max<size_t>(1, pages_.size())), view.height});
    setInnerContainerPosition({-view.width * static_cast<float>(currentPage_), 0});
}

void PageView::setCurrentPageIndex(size_t index) {
    turnTo(index, 0);
}

void PageView::scrollToPage(size_t index) {
    turnTo(index, kSettleTime);
}

void PageView::turnTo(size_t index, float time) {
    if (pages_.empty()) {
        return;
    }
    index = std::min(index, pages_.size() - 1);
    const bool turned = index != currentPage_;
    // Set before the move, since a zero time moves the container and runs the scroll listener
    // within this call.
    currentPage_ = index;
    startAutoScroll({-getContentSize().width * static_cast<float>(index), 0}, time, true);
    if (turned && pageCallback_) {
        auto callback = pageCallback_;
        callback(this, EventType::TURNING);
    }
}

void PageView::handleRelease(const Vec2& point) {
    // Read first, because the base handler clears the drag flag.
    const bool wasDragging = isScrolling();
    ScrollView::handleRelease(point);
    if (!wasDragging || pages_.empty()) {
        return;
    }
    const float travelled = point.x - getPressPoint().x;
    // A view 480 wide needs 72 units: releasing 80 to the left picks the next page, while 50
    // settles back on the current one.
    const float needed = getContentSize().width * kTurnDistance;
    size_t target = currentPage_;
    if (travelled <= -needed && currentPage_ + 1 < pages_.size()) {
        target = currentPage_ + 1;
    } else if (travelled >= needed && currentPage_ > 0) {
        target = currentPage_ - 1;
    }
    turnTo(target, kSettleTime);
}

}  // namespace ve::ui

/*
 * Asks the player to go on as another account, with that account's name put into a localised text.
 * The name passes through shownName, which decodes it, shortens it and encodes it again, before
 * init replaces the marker in the label. The play button then announces the confirmation and
 * closes the pop-up.
 */
#include "game/ui/popups/SplashConfirmChangeAccount.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/text/Utf8.h"
#include "game/data/Events.h"
#include "game/data/Textures.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

constexpr const char* kNameMarker = "__ACCOUNT_NAME__";
constexpr char32_t kReplacementMark = 0xFFFD;

// Encodes one code point of at most 0x10FFFF as one to four bytes. The ellipsis U+2026 takes the
// three-byte branch and gives E2 80 A6.
void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The name as the text shows it: valid UTF-8 (a broken byte becomes a replacement mark), cut to
// the shown length with an ellipsis. The social network's name is outside input.
std::string shownName(const std::string& displayName) {
    if (displayName.empty()) {
        ve::Log::warning("popups", "the other account has no display name");
        return {};
    }
    std::u32string codes = ve::decodeUtf8(displayName);
    // A mark in the decoded name that is absent from the input bytes was put there by the decoder,
    // which shows a broken sequence. A name that carries the mark itself is not reported.
    if (codes.find(kReplacementMark) != std::u32string::npos &&
        displayName.find("\xEF\xBF\xBD") == std::string::npos) {
        ve::Log::warning("popups", "the other account's display name is not valid UTF-8");
    }
    const size_t maxLength = SplashConfirmChangeAccount::kMaxShownNameLength;
    if (codes.size() > maxLength) {
        ve::Log::info("popups", "the other account's display name is cut to %zu characters",
                      maxLength);
        // Counted in code points, so no multi-byte character is split. One place is kept for the
        // ellipsis: 30 characters become 23 plus the ellipsis, while a name of exactly 24 stays
        // whole.
        codes.resize(maxLength - 1);
        codes += U'\u2026';
    }
    std::string name;
    for (char32_t code : codes) {
        appendUtf8(name, code);
    }
    return name;
}

}  // namespace

SplashConfirmChangeAccount* SplashConfirmChangeAccount::create(const std::string& displayName) {
    return ve::createAutoreleased<SplashConfirmChangeAccount>(displayName);
}

void SplashConfirmChangeAccount::pushOnStack(const std::string& displayName) {
    if (SplashLayersManager* stack = SplashLayersManager::getInstance()) {
        stack->pushLayer(create(displayName));
    }
}

bool SplashConfirmChangeAccount::init(const std::string& displayName) {
    if (!SplashLayer::init(Confirm, false, false, false, true, false)) {
        return false;
    }
    blockReturnByTouch();
    popup_parts::showMiddleText(*this, "ConfirmChangingAccount");
    // The label must already hold the splash text here. A text without the marker is shown
    // unchanged, and an empty name simply removes the marker.
    std::string text = getTextLabel()->getString();
    const size_t marker = text.find(kNameMarker);
    if (marker != std::string::npos) {
        text.replace(marker, std::string(kNameMarker).size(), shownName(displayName));
        getTextLabel()->setString(text);
    }

    VelmoraButton* play = popup_parts::createFrameButton(Textures::BUTTON_PLAY);
    play->setSwallowTouches(true);
    play->setAnchorPoint({0.5f, 0.0f});
    play->setPosition(100, popup_parts::offsetY() + 17.4f);
    // The event goes out before the close, which takes whichever pop-up is on top at that moment.
    // The lambda captures nothing, so it does not depend on this object.
    play->addOnTouchBeganEventListener([] {
        popup_parts::dispatch(Events::CONFIRMED_CHANGING_ACCOUNT);
        popup_parts::closeTopPopup();
    });
    getBody()->addChild(play);
    return true;
}

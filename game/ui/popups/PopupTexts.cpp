/*
 * Looks up texts by key and falls back to an empty string with a warning, so callers can show the
 * result without checking it.
 */
#include "game/ui/popups/PopupTexts.h"

#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/StringsManager.h"

std::string PopupTexts::splash(const std::string& key) {
    const auto& texts = Cache::getSplashScreensData()->getTexts();
    const auto found = texts.find(key);
    if (found == texts.end()) {
        ve::Log::warning("popups", "splash text \"%s\" is missing: shown empty", key.c_str());
        return {};
    }
    return found->second;
}

std::string PopupTexts::localised(const std::string& key) {
    const StringsManager* strings = StringsManager::getInstance();
    // This guards against strings not being loaded at all; a key missing from loaded strings is
    // left to getString.
    if (strings == nullptr) {
        ve::Log::warning("popups", "no strings are loaded: \"%s\" shown empty", key.c_str());
        return {};
    }
    return strings->getString(key);
}

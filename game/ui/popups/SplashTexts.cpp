/*
 * Looks the key up in the cached splash-screen data at each call and returns a copy, so a caller's
 * string does not depend on the cache afterwards.
 */
#include "game/ui/popups/SplashTexts.h"

#include "engine/base/Log.h"
#include "game/data/Cache.h"

std::string SplashTexts::get(const std::string& key) {
    const auto& texts = Cache::getSplashScreensData()->getTexts();
    const auto found = texts.find(key);
    if (found == texts.end()) {
        ve::Log::warning("popups", "splash text \"%s\" is missing: shown empty", key.c_str());
        return {};
    }
    return found->second;
}

/*
 * Sets the audio limit, then compares the version text stored in the player file with the running
 * one and, on a mismatch, calls a static host method to remove data. A missing or unparsable file
 * counts as a mismatch too, so the host call is also made when there is no player file yet.
 */
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Cache.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"

namespace {
constexpr int kMaxSimultaneousSounds = 40;
}

void Cache::updateData() {
    ve::AudioEngine::setMaxAudioInstance(kMaxSimultaneousSounds);
    if (versionWasChanged()) {
        host::JavaRegistry& java = host::JavaRegistry::getInstance();
        host::StaticMethodInfo method;
        // "()V" is the signature of a method without arguments or result; if the lookup fails, the
        // function ends before the log line below.
        if (!java.getStaticMethodInfo(method, host::kActivityClass, "removeUpdaterAndPlayerData",
                                      "()V")) {
            return;
        }
        java.callStaticVoidMethod(method);
    }
    ve::Log::info("Cache", "Cache: All files has been preloaded");
}

bool Cache::versionWasChanged() {
    const std::string path = ve::FileUtils::getInstance()->getWritablePath() + "PlayerData.data";
    if (!ve::FileUtils::getInstance()->isFileExist(path)) {
        return true;
    }
    const auto document = JsonParser::parseFile(path, false, true);
    if (!document || !document->IsObject()) {
        return true;
    }
    const auto version = document->FindMember("Version");
    // The order matters: the end iterator must not be dereferenced, and the text may be read only
    // once the value is known to be a string.
    return version == document->MemberEnd() || !version->value.IsString() ||
           version->value.GetString() != Settings::version;
}

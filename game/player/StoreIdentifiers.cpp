/*
 * Fills one shared set of identifiers on first use and keeps it in an instance slot. The set
 * starts with its role names as defaults, and readInto then overwrites those the JSON file gives.
 * A file that is absent or holds no JSON object leaves all the defaults, while a bad member costs
 * only its own role. Later changes to the file take effect only after resetInstance.
 */
#include "game/player/StoreIdentifiers.h"

#include "engine/base/InstanceSlot.h"
#include "engine/base/JsonDocumentReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/JsonReader.h"

namespace {

void readInto(StoreIdentifiers& ids, const json::Value& file) {
    // Ties each JSON key to the field it fills. A new role needs a row here as well as a field in
    // the struct; without the row its default would stay whatever the file says.
    const struct {
        const char* key;
        std::string StoreIdentifiers::*member;
    } roles[] = {
        {"achievementLevels10", &StoreIdentifiers::achievementLevels10},
        {"achievementLevels25", &StoreIdentifiers::achievementLevels25},
        {"achievementLevels50", &StoreIdentifiers::achievementLevels50},
        {"achievementLevels100", &StoreIdentifiers::achievementLevels100},
        {"achievementHighGradeInsect", &StoreIdentifiers::achievementHighGradeInsect},
        {"achievementSocialLogin", &StoreIdentifiers::achievementSocialLogin},
        {"achievementWatchedAd", &StoreIdentifiers::achievementWatchedAd},
        {"achievementRevivalBought", &StoreIdentifiers::achievementRevivalBought},
        {"achievementEnergyBought", &StoreIdentifiers::achievementEnergyBought},
        {"leaderboardTotalScore", &StoreIdentifiers::leaderboardTotalScore},
    };
    for (const auto& role : roles) {
        const auto found = file.FindMember(role.key);
        if (found == file.MemberEnd()) {
            continue;
        }
        // An empty string is refused like a wrong type, so the role keeps its default name instead
        // of becoming blank.
        if (!found->value.IsString() || found->value.GetStringLength() == 0) {
            ve::Log::warning(
                "store", "store-identifiers.json: \"%s\" is not an identifier; ignored", role.key);
            continue;
        }
        // The assignment copies the text, which is needed because the parsed document is destroyed
        // before get returns.
        ids.*role.member = found->value.GetString();
    }
}

}  // namespace

const StoreIdentifiers& StoreIdentifiers::get() {
    return *ve::InstanceSlot<StoreIdentifiers>::getOrMake([] {
        auto* ids = new StoreIdentifiers();
        ve::FileUtils* files = ve::FileUtils::getInstance();
        if (const auto text =
                files->getContents(files->getWritablePath() + "store-identifiers.json")) {
            rapidjson::Document document;
            if (!ve::JsonDocumentReader::parse(*text, document) || !document.IsObject()) {
                ve::Log::warning("store", "store-identifiers.json is not a JSON object; ignored");
            } else {
                readInto(*ids, document);
            }
        }
        return ids;
    });
}

void StoreIdentifiers::resetInstance() {
    ve::InstanceSlot<StoreIdentifiers>::reset();
}

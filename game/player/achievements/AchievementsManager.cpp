/*
 * Builds the achievements from the settings array, joins them by name with the stored progress and
 * writes that progress back as JSON. preloadData comes first: it makes the achievements, settles
 * the player file's path, then reads that file or creates it. document_ changes meaning on the
 * way, holding the settings while the achievements are made and the player file's content
 * afterwards. Saving rebuilds it from the achievements, and writes to the player's path pass
 * through writeDocument, which turns them down while writesRefused_ is set. Apart from the files,
 * two event listeners collect the goals completed in the running session.
 */
#include "game/player/achievements/AchievementsManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Events.h"
#include "game/data/JsonParser.h"
#include "game/data/JsonReader.h"
#include "game/player/PlayerFiles.h"
#include "game/player/achievements/AchievementKinds.h"

namespace {

constexpr const char* kSettingsFileName = "Achievements.data";
constexpr const char* kPlayerFileName = "PlayerAchievements.data";

// The element of the player's file that names the achievement, or null.
// An achievement of the settings needs at least one goal given as a number.
bool hasNumericGoal(const rapidjson::Value& element) {
    // One numeric goal among several is enough; a goal written as a string, such as "10", does not
    // count.
    for (const rapidjson::Value& goal : json::getArray(element, "Goals").GetArray()) {
        if (const rapidjson::Value* value = json::find(goal, "Goal"); value && value->IsNumber()) {
            return true;
        }
    }
    return false;
}

// With duplicate names the first element wins; saveUserData then drops the others, because their
// name is loaded.
const rapidjson::Value* findByName(const rapidjson::Value& array, const std::string& name) {
    if (!array.IsArray()) {
        return nullptr;
    }
    for (const rapidjson::Value& element : array.GetArray()) {
        if (json::getString(element, "Name") == name) {
            return &element;
        }
    }
    return nullptr;
}

// A number the file can hold: a goal or a progress beyond a float (an infinity) would make every
// later save of the file fail.
double savable(double value) {
    // NaN is tested first because its comparisons are all false, so clamp would hand it back
    // unchanged. An infinity does clamp, to FLT_MAX, about 3.4e38.
    if (std::isnan(value)) {
        return 0.0;
    }
    return std::clamp<double>(value, -FLT_MAX, FLT_MAX);
}

}  // namespace

AchievementsManager* AchievementsManager::create() {
    resetInstance();
    instance_ = new AchievementsManager();
    instance_->init();
    return instance_;
}

AchievementsManager* AchievementsManager::getInstance() {
    return instance_;
}

void AchievementsManager::resetInstance() {
    if (instance_ != nullptr) {
        AchievementsManager* dropped = instance_;
        // Cleared before the release, so that code running during destruction gets null from
        // getInstance and not a half-destroyed object.
        instance_ = nullptr;
        dropped->release();
    }
}

bool AchievementsManager::init() {
    // Both listeners capture the raw this pointer, so they must not outlive the manager; events_,
    // its member, holds them.
    events_.addCustomEventListener(Events::STARTED_GAME_SESSION,
                                   [this](ve::EventCustom*) { resetSessionAchievements(); });
    events_.addCustomEventListener(Events::ACHIEVEMENT_COMPLETED, [this](ve::EventCustom* event) {
        if (const auto* data =
                static_cast<const Events::AchievementCompletedData*>(event->getUserData())) {
            addSessionAchievement(data->achievement);
        }
    });
    return true;
}

void AchievementsManager::addSessionAchievement(const Achievement* achievement) {
    if (achievement != nullptr) {
        // Stores a copy of the goal that is current while the event is handled, so the report
        // keeps it when the achievement later moves to another goal.
        sessionGoals_.push_back(achievement->getCurrentGoal());
    }
}

void AchievementsManager::preloadData() {
    ve::Log::info("achievements", "AchievementsManager has began preloading all files");
    document_ = JsonParser::parseSettings(kSettingsFileName, rapidjson::kArrayType);
    achievements_.clear();
    if (document_ && document_->IsArray()) {
        size_t index = 0;
        for (const rapidjson::Value& element : document_->GetArray()) {
            const std::string name = json::getString(element, "Name");
            if (name.empty() || !hasNumericGoal(element)) {
                ve::Log::error("achievements",
                               "%s: element %zu has no name or no numeric goal and is skipped",
                               kSettingsFileName, index);
            } else if (Achievement* achievement =
                           createAchievement(Achievement::toType(name), element, name)) {
                // A null from createAchievement is passed over without a log line here.
                achievements_.emplace_back(achievement);
            }
            // Advances for skipped elements too, so the logged number is the zero-based position
            // in the settings array.
            ++index;
        }
        // Settings whose every element is unusable count as not loaded: the stored progress is
        // then neither read nor written over.
        if (achievements_.empty() && !document_->Empty()) {
            ve::Log::error("achievements", "%s has no usable achievement", kSettingsFileName);
            document_.reset();
        }
    }
    playerFilePath_ = ve::FileUtils::getInstance()->getWritablePath() + kPlayerFileName;
    const bool playerFileExists = ve::FileUtils::getInstance()->isFileExist(playerFilePath_);
    if (!document_ && playerFileExists) {
        // Without the goals the stored progress cannot be read back: the file stays as it is.
        ve::Log::error("achievements", "The achievements settings did not load: %s is kept",
                       playerFilePath_.c_str());
        // achievements_ is empty on this path, so a save would have no progress of its own to
        // write.
        writesRefused_ = true;
        return;
    }
    if (playerFileExists) {
        readPlayerData();
    } else {
        createUserDataFile();
    }
}

void AchievementsManager::readPlayerData() {
    auto document = JsonParser::parseFile(playerFilePath_, false, true);
    if (!document || !document->IsArray()) {
        ve::Log::error("achievements", "The achievements file %s cannot be read",
                       playerFilePath_.c_str());
        // An empty result means the unreadable file is still in its place, so writes to it stay
        // refused and the zeros live in memory only. Once it has been moved away, a fresh file is
        // saved at once.
        writesRefused_ = PlayerFiles::setAside(playerFilePath_).empty();
        startFromZero();
        if (!writesRefused_) {
            saveUserData("");
        }
        return;
    }
    // From here document_ holds the player's elements, which saveUserData needs in order to carry
    // over those without a loaded achievement.
    document_ = std::move(document);
    for (const auto& achievement : achievements_) {
        const rapidjson::Value* stored = findByName(*document_, achievement->getName());
        achievement->setAllAchieved(false);
        achievement->undetermineCurrentGoal();
        // Only Progress is read back. The stored CurrentGoal and AllAchieved are ignored and
        // worked out again from the progress, so goals edited in the settings take effect. An
        // achievement without a stored element starts at 0.
        const float progress = stored ? json::getFloat(*stored, "Progress") : 0.0f;
        achievement->setProgress(static_cast<float>(savable(progress)), false);
        achievement->determineCurrentGoal();
    }
    saveUserData("");
}

void AchievementsManager::startFromZero() {
    document_ = std::make_unique<rapidjson::Document>();
    document_->SetArray();
    for (const auto& achievement : achievements_) {
        achievement->setAllAchieved(false);
        achievement->undetermineCurrentGoal();
        achievement->setProgress(0.0f, false);
        achievement->determineCurrentGoal();
    }
}

void AchievementsManager::createUserDataFile() {
    document_ = std::make_unique<rapidjson::Document>();
    // A default Document is null, which readPlayerData would reject as not being an array.
    // Replacing the settings document also keeps skipped settings elements from being copied into
    // the player file by a save.
    document_->SetArray();
    for (const auto& achievement : achievements_) {
        achievement->setAllAchieved(false);
        achievement->setProgress(0.0f, true);
        achievement->determineCurrentGoal();
    }
    writeDocument(playerFilePath_);
}

// A new array each save: clearing the kept one would leave its values in the pool, which frees
// nothing until the document goes. Stored elements naming no achievement of the settings follow,
// copied as they are, so that settings lacking one cost none of its progress.
bool AchievementsManager::saveUserData(const std::string& path) {
    auto next = std::make_unique<rapidjson::Document>();
    next->SetArray();
    auto& allocator = next->GetAllocator();
    for (const auto& achievement : achievements_) {
        rapidjson::Value element(rapidjson::kObjectType);
        element.AddMember("Name", rapidjson::Value(achievement->getName(), allocator), allocator);
        element.AddMember("CurrentGoal",
                          savable(static_cast<float>(achievement->getCurrentGoal().goal)),
                          allocator);
        element.AddMember("Progress", savable(achievement->getProgress()), allocator);
        element.AddMember("AllAchieved", achievement->isAllAchieved(), allocator);
        next->PushBack(element, allocator);
    }
    if (document_ && document_->IsArray()) {
        for (const rapidjson::Value& stored : document_->GetArray()) {
            // With achievements A and B loaded and A and C stored, the new array holds A, B, C: A
            // and B from memory, C copied. Stored elements without a name are dropped.
            if (const std::string name = json::getString(stored, "Name");
                !name.empty() && !isLoaded(name)) {
                next->PushBack(rapidjson::Value(stored, allocator), allocator);
            }
        }
    }
    // The old document must live until here, since the loop above copies from it. The swap happens
    // even when the write below is refused or fails.
    document_ = std::move(next);
    return writeDocument(path.empty() ? playerFilePath_ : path);
}

bool AchievementsManager::isLoaded(const std::string& name) const {
    return std::any_of(achievements_.begin(), achievements_.end(),
                       [&name](const auto& achievement) { return achievement->getName() == name; });
}

void AchievementsManager::takeBestScoresSum() {
    bool changed = false;
    for (const auto& achievement : achievements_) {
        if (auto* total = dynamic_cast<AchievementGotScore*>(achievement.get())) {
            // The call stands left of the || so that it runs for every score total, even after one
            // has changed.
            changed = total->takeBestScoresSum() || changed;
        }
    }
    if (changed) {
        saveUserData("");
    }
}

size_t AchievementsManager::keptDocumentBytes() const {
    // Size counts the bytes handed out by the pool, not the capacity it has reserved.
    return document_ ? document_->GetAllocator().Size() : 0;
}

bool AchievementsManager::writeDocument(const std::string& path) {
    // Only the player's own path is refused; a save to another path still goes through. Callers
    // must have set document_, which is dereferenced below.
    if (writesRefused_ && path == playerFilePath_) {
        ve::Log::error("achievements", "The achievements file as read is kept: nothing is saved");
        return false;
    }
    return PlayerFiles::write(*document_, path);
}

bool AchievementsManager::resetProgress() {
    for (const auto& achievement : achievements_) {
        achievement->setAllAchieved(false);
        achievement->setProgress(0.0f, true);
        achievement->determineCurrentGoal();
    }
    return saveUserData("");
}

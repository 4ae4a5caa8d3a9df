/*
 * Runs the launched game against plug-in doubles whose calls land in one list of strings, so a
 * test can check their order across ads, Facebook, purchases and analytics. Constructing the world
 * picks a fresh folder and the content pack; installPlugins then starts a new list and gives each
 * double a share of it. Tests read that list through journal() and the files in the writable
 * folder through decode().
 */
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/data/JsonParser.h"
#include "scripted/GameLaunch.h"
#include "services/host/RecordingJavaSide.h"
#include "services/plugins/ScriptedPlugins.h"
#include "tests/support/TestFolder.h"

// The whole game launched in this process (scripted/GameLaunch.h) on the built content pack and a
// fresh writable folder, with plug-in doubles that write what they are asked into one journal.
namespace launch_test {

using Journal = std::shared_ptr<std::vector<std::string>>;

struct JournalAds : plugins::ScriptedAdColony {
    explicit JournalAds(Journal journal) : journal(std::move(journal)) {}
    void init() override { journal->push_back("ads init"); }
    void setListener(plugins::AdColonyListener* newListener) override {
        // A null listener means detaching and has its own entry: setListener(nullptr) leaves "ads
        // listener off".
        journal->push_back(newListener ? "ads listener" : "ads listener off");
        // The override does not call the base, so it has to fill the inherited field itself.
        listener = newListener;
    }
    Journal journal;
};
struct JournalFacebook : plugins::ScriptedFacebook {
    explicit JournalFacebook(Journal journal) : journal(std::move(journal)) {}
    void init() override { journal->push_back("facebook init"); }
    void setListener(plugins::FacebookListener* newListener) override {
        journal->push_back(newListener ? "facebook listener" : "facebook listener off");
        listener = newListener;
    }
    Journal journal;
};
struct JournalIAP : plugins::ScriptedIAP {
    explicit JournalIAP(Journal journal) : journal(std::move(journal)) {}
    void init(const std::string& configuration) override {
        // The quotes keep an empty configuration visible, as "purchases init ''".
        journal->push_back("purchases init '" + configuration + "'");
    }
    void setListener(plugins::IAPListener* newListener) override {
        journal->push_back(newListener ? "purchases listener" : "purchases listener off");
        listener = newListener;
    }
    Journal journal;
};
struct JournalAnalytics : plugins::ScriptedAnalytics {
    explicit JournalAnalytics(Journal journal) : journal(std::move(journal)) {}
    void init(const std::string& configuration) override {
        journal->push_back("analytics init '" + configuration + "'");
    }
    void startSession() override { journal->push_back("analytics session"); }
    Journal journal;
};

// The built content pack; empty when it is not built.
inline std::string builtContent() {
    const std::filesystem::path content = std::filesystem::path(VELMORA_BIN_DIR) / "content";
    // Tests for one file inside the pack, so a content folder without it also counts as not built.
    return std::filesystem::exists(content / "Settings" / "Levels.data") ? content.string() : "";
}

class LaunchWorld : public scripted::GameLaunch {
public:
    LaunchWorld() : GameLaunch(test_support::freshTestFolder() / "writable") {
        setContentFolder(builtContent());
    }
    ~LaunchWorld() override {
        // Must come before the folder is deleted, and in this destructor, while journal_ and the
        // overrides still exist. The parent is removed because the writable folder is a subfolder
        // of the test's own.
        reset();
        std::filesystem::remove_all(writableFolder().parent_path());
    }

    // The reference belongs to the current list; take it again after the plug-ins are installed
    // anew, as journal_ then points to another one.
    const std::vector<std::string>& journal() const { return *journal_; }
    std::string writable(const std::string& name) const {
        return (writableFolder() / name).string();
    }
    int removalCalls() {
        int calls = 0;
        for (const auto& call : java().calls()) {
            calls += call.methodName == "removeUpdaterAndPlayerData" ? 1 : 0;
        }
        return calls;
    }

    // A file of the writable folder decoded by the game's reader; an empty object when unreadable.
    rapidjson::Document decode(const std::string& name) const {
        rapidjson::Document document;
        if (auto parsed = JsonParser::parseFile(writable(name), false, true)) {
            // A deep copy into the document's own allocator, because the parsed one ends with this
            // branch while the result is returned.
            document.CopyFrom(*parsed, document.GetAllocator());
        } else {
            document.SetObject();
        }
        return document;
    }

private:
    void installPlugins() override {
        // A new list rather than a cleared one: doubles from an earlier installation keep writing
        // to theirs and cannot mix into this one.
        journal_ = std::make_shared<std::vector<std::string>>();
        plugins::AdColonyPlugin::setInstance(std::make_unique<JournalAds>(journal_));
        plugins::FacebookPlugin::setInstance(std::make_unique<JournalFacebook>(journal_));
        plugins::IAPPlugin::setInstance(std::make_unique<JournalIAP>(journal_));
        plugins::AnalyticsPlugin::setInstance(std::make_unique<JournalAnalytics>(journal_));
    }

    Journal journal_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace launch_test

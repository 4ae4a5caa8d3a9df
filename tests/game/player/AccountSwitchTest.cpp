/*
 * Drives a booted player through logins, confirmations and refusals by dispatching Facebook
 * events, then checks the result both in memory and in the bytes of the player files. The fixture
 * holds the world and a scripted Facebook plug-in and counts sign-outs, which tell the tests that
 * a switch was refused. A switch puts the current account's files aside under names that carry its
 * id and brings back the new account's copies if there are some. The parameterised tests near the
 * end replace the file writer and renamer to interrupt that sequence at successive operations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/data/Events.h"
#include "game/player/AccountFiles.h"
#include "game/player/AccountSwitchPrompt.h"
#include "game/player/FacebookCustomListener.h"
#include "services/plugins/ScriptedPlugins.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

constexpr const char* kAnn = "ann-1";
constexpr const char* kBob = "bob-2";

// The files of the writable folder that belong to the player, by name, with their bytes.
using FolderSnapshot = std::map<std::string, std::string>;

class AccountSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!world_.useBuiltContent()) {
            GTEST_SKIP() << "the content pack is not built";
        }
        player_ = world_.boot();
        auto facebook = std::make_unique<plugins::ScriptedFacebook>();
        // The raw pointer is taken before the move empties the unique_ptr. Tests read the
        // plug-in's state through it, and it must not be used once TearDown has reset the
        // instance.
        facebook_ = facebook.get();
        facebook_->loggedIn = true;
        plugins::FacebookPlugin::setInstance(std::move(facebook));
        world_.dispatcher().addCustomEventListener(Events::FACEBOOK_LOGOUT,
                                                   [this](ve::EventCustom*) { ++logouts_; });
    }
    void TearDown() override {
        plugins::FacebookPlugin::resetInstance();
        AccountSwitchPrompt::reset();
    }

    // A confirmed login, as the change-account pop-up answers it.
    void logInAndConfirm(const std::string& account) {
        // The confirmation below carries no account, so the switch depends on the id remembered
        // from this first event; the two dispatches must keep their order.
        Events::FacebookLoginData login(account, "Player");
        world_.dispatch(Events::FACEBOOK_LOGIN_SUCCESSFUL, &login);
        world_.dispatch(Events::CONFIRMED_CHANGING_ACCOUNT);
    }

    void winLevels(unsigned count) {
        for (unsigned level = 1; level <= count; ++level) {
            world_.levelUp(level, 30, 100);
        }
    }

    unsigned wonLevels(const PlayerDataManager& player) const {
        unsigned won = 0;
        for (const auto& [level, record] : player.getLevelsProgress()) {
            won += record.state == LevelProgressData::Completed ? 1 : 0;
        }
        return won;
    }

    // Ann owns the data with 10 won levels and 777 nectar.
    void annWithTenLevels() {
        logInAndConfirm(kAnn);
        winLevels(10);
        player_->setGameCurrency(777);
    }

    // Reads raw bytes, so two equal snapshots mean the same names with the same contents. The
    // filter looks at the start of the name alone, so files with a suffix such as .kept or .broken
    // are included.
    FolderSnapshot snapshot() const {
        FolderSnapshot files;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(world_.playerFile()).parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Player", 0) == 0) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                files[name] = bytes.str();
            }
        }
        return files;
    }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(world_.writable(name));
    }
    std::string fileAccount(const std::string& name) const {
        return json::getString(world_.decode(world_.writable(name)), "CurrentID");
    }

    PlayerWorld world_;
    PlayerDataManager* player_ = nullptr;
    plugins::ScriptedFacebook* facebook_ = nullptr;
    int logouts_ = 0;
};

// Data without an owner is taken over by the account instead of being put aside: the two levels
// won before the login stay, and no copy named after Ann appears.
TEST_F(AccountSwitchTest, TheFirstLoginGivesTheDataToTheAccount) {
    winLevels(2);
    logInAndConfirm(kAnn);
    EXPECT_EQ(player_->getCurrentId(), kAnn);
    EXPECT_EQ(fileAccount("PlayerData.data"), kAnn);
    EXPECT_EQ(wonLevels(*player_), 2u);
    EXPECT_FALSE(exists(std::string("PlayerData") + kAnn + ".data"));
}

// Each login asks the prompt the app wired, with the name to show; unwired it asks nothing and a
// confirmation still switches.
TEST_F(AccountSwitchTest, ALoginAsksTheWiredPromptAndSwitchesWithoutOne) {
    std::vector<std::string> asked;
    AccountSwitchPrompt::set([&asked](const std::string& name) { asked.push_back(name); });
    Events::FacebookLoginData login(kAnn, "Ann Example");
    world_.dispatch(Events::FACEBOOK_LOGIN_SUCCESSFUL, &login);
    EXPECT_EQ(asked, std::vector<std::string>{"Ann Example"});
    AccountSwitchPrompt::reset();
    logInAndConfirm(kBob);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(player_->getCurrentId(), kBob);
}

TEST_F(AccountSwitchTest, TheSameAccountAgainMovesNothing) {
    logInAndConfirm(kAnn);
    const FolderSnapshot before = snapshot();
    // Drops the first login's writes from the count. The count is checked besides the snapshot
    // because a rewrite with identical bytes would leave the snapshot equal.
    world_.forgetWrites();
    logInAndConfirm(kAnn);
    EXPECT_EQ(world_.playerWrites(), 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(logouts_, 0);
}

// Goes from Ann to Bob and back. Bob is new to the device and must start with no won levels, full
// energy and the default nectar. Ann's 10 levels and 777 nectar must then return from her copies,
// which have to be gone afterwards, since they would name the account in place.
TEST_F(AccountSwitchTest, AnAccountIsPutAsideWholeAndComesBackWhole) {
    annWithTenLevels();
    logInAndConfirm(kBob);

    const std::string annCopy = world_.writable(std::string("PlayerData") + kAnn + ".data");
    EXPECT_TRUE(exists(std::string("PlayerAchievements") + kAnn + ".data"));
    const rapidjson::Document aside = world_.decode(annCopy);
    EXPECT_EQ(json::getString(aside, "CurrentID"), kAnn);
    EXPECT_EQ(json::getInt(aside, "NumberGameCurrency"), 777);
    EXPECT_EQ(player_->getCurrentId(), kBob);
    EXPECT_EQ(fileAccount("PlayerData.data"), kBob);
    EXPECT_EQ(wonLevels(*player_), 0u);
    EXPECT_EQ(player_->getEnergy(), player_->getMaxEnergy());
    EXPECT_EQ(player_->getGameCurrency(true), Cache::getOtherSettings().defaultNectar);

    logInAndConfirm(kAnn);
    EXPECT_EQ(player_->getCurrentId(), kAnn);
    EXPECT_EQ(wonLevels(*player_), 10u);
    EXPECT_EQ(player_->getGameCurrency(true), 777);
    EXPECT_FALSE(exists(std::string("PlayerData") + kAnn + ".data"));
    EXPECT_FALSE(exists(std::string("PlayerAchievements") + kAnn + ".data"));
    EXPECT_TRUE(exists(std::string("PlayerData") + kBob + ".data"));
    EXPECT_EQ(logouts_, 0);
    // Whole after a restart too.
    player_ = world_.restart();
    EXPECT_EQ(wonLevels(*player_), 10u);
}

TEST_F(AccountSwitchTest, BlockedNectarIsNotCarriedToTheOtherAccount) {
    logInAndConfirm(kAnn);
    // Blocked nectar is held apart from the balance. If it outlived the switch in memory, Bob's
    // blocked amount would read 50 instead of 0.
    player_->addBlockedGameCurrency(50);
    logInAndConfirm(kBob);
    EXPECT_EQ(player_->getBlockedGameCurrency(), 0u);
    EXPECT_EQ(player_->getGameCurrency(true), Cache::getOtherSettings().defaultNectar);
}

// The id becomes part of a file name, so a path, a space or a length of 65 characters gets it
// refused before a file is touched. The three refusals sign out, which makes three logouts, and
// Ann stays in place.
TEST_F(AccountSwitchTest, AnOddIdMovesNothingAndSignsOut) {
    annWithTenLevels();
    const FolderSnapshot before = snapshot();
    for (const std::string& odd :
         std::vector<std::string>{"../../etc/passwd", "a b", std::string(65, 'x')}) {
        SCOPED_TRACE(odd);
        ve::ScopedLogCapture log;
        logInAndConfirm(odd);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(player_->getCurrentId(), kAnn);
        EXPECT_TRUE(log.contains("not a plain id"));
    }
    EXPECT_EQ(logouts_, 3);
    EXPECT_FALSE(facebook_->loggedIn);
}

// The login ends early in four ways, before a switch can be confirmed. The cases share one
// listener and one player with no restore between them, so each must leave the state as it found
// it.
TEST_F(AccountSwitchTest, AFailedLoginTouchesNoFile) {
    annWithTenLevels();
    backend::ScriptedBackend& server = world_.connectBackend("");
    FacebookCustomListener listener(&world_.dispatcher());
    const FolderSnapshot before = snapshot();
    world_.forgetWrites();
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"the plug-in fails", [&] { listener.onLogin(false, "cancelled"); }},
        {"the backend refuses",
         [&] {
             server.failNext(R"({"accessToken": "NOT_VALID"})");
             listener.onLogin(true, "ok");
             world_.updateBackend();
         }},
        {"the backend gives an odd id",
         [&] {
             server.answerNext(R"({"userId": "../../x", "displayName": "Eve"})");
             listener.onLogin(true, "ok");
             world_.updateBackend();
         }},
        {"the backend does not answer",
         [&] {
             server.ignoreNext();
             listener.onLogin(true, "ok");
             for (int tick = 0; tick < 400; ++tick) {
                 world_.updateBackend();
             }
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.run();
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(world_.playerWrites(), 0);
        EXPECT_EQ(player_->getCurrentId(), kAnn);
    }
}

// Data that belongs to no account (the file was unreadable) becomes the account of the next
// confirmed login; that account's copies from before are moved aside, so the next start does not
// take them for a cut-short switch and put the older progress back.
TEST_F(AccountSwitchTest, AnAccountsOlderCopyNeverReplacesTheNewerDataAcrossARestart) {
    // Leaves Ann's 10 levels and 777 nectar in copies, which become the older data once the
    // ownerless file with 2 won levels is given to her.
    annWithTenLevels();
    logInAndConfirm(kBob);
    std::ofstream(world_.playerFile(), std::ios::trunc) << "garbage";
    player_ = world_.restart();
    ASSERT_EQ(player_->getCurrentId(), "");
    winLevels(2);

    ve::ScopedLogCapture log;
    logInAndConfirm(kAnn);
    EXPECT_EQ(player_->getCurrentId(), kAnn);
    const std::string annCopy = std::string("PlayerData") + kAnn + ".data";
    EXPECT_FALSE(exists(annCopy));
    EXPECT_FALSE(exists(std::string("PlayerAchievements") + kAnn + ".data"));
    EXPECT_TRUE(exists(std::string("PlayerAchievements") + kAnn + ".data.kept"));
    EXPECT_EQ(fileAccount(annCopy + ".kept"), kAnn);
    EXPECT_EQ(log.count("is kept as"), 2u);

    player_ = world_.restart();
    EXPECT_EQ(player_->getCurrentId(), kAnn);
    // The 2 levels are the newer data; 10 here would mean that the old copy had been put back over
    // it.
    EXPECT_EQ(wonLevels(*player_), 2u);
    EXPECT_EQ(json::getInt(world_.decode(world_.writable(annCopy + ".kept")), "NumberGameCurrency"),
              777);
    EXPECT_EQ(logouts_, 0);
}

// A declined change signs out: the end-session request still carries the session's token.
TEST_F(AccountSwitchTest, ADeclinedChangeEndsTheBackendSessionWithItsToken) {
    backend::ScriptedBackend& server = world_.connectBackend("player-1");
    logInAndConfirm(kAnn);
    Events::FacebookLoginData login(kBob, "Bob");
    world_.dispatch(Events::FACEBOOK_LOGIN_SUCCESSFUL, &login);
    world_.dispatch(Events::DENIED_CHANGING_ACCOUNT);
    world_.updateBackend();

    const auto ends = server.requestsOf(".EndSessionRequest");
    ASSERT_EQ(ends.size(), 1u);
    // The request has to be built before the session is dropped, or there would be no token left
    // to put in it. A missing token becomes a plain mismatch through value_or.
    EXPECT_EQ(ends[0].GetString("authToken").value_or(""), "t");
    EXPECT_FALSE(backend::GS::getInstance()->GetAuthenticated());
    EXPECT_FALSE(facebook_->loggedIn);
    EXPECT_EQ(logouts_, 1);
    EXPECT_EQ(player_->getCurrentId(), kAnn);
}

// The garbled copy cannot be read back, so Ann starts with no won levels, but the new file must
// already carry her id: without it the data would count as ownerless and go to the next confirmed
// login. The damaged file is preserved beside the player file, and Bob's copy from the same switch
// stays.
TEST_F(AccountSwitchTest, AnUnreadableCopyIsKeptAsideAndTheAccountStartsAfreshNamed) {
    annWithTenLevels();
    logInAndConfirm(kBob);
    const std::string annCopy = world_.writable(std::string("PlayerData") + kAnn + ".data");
    std::ofstream(annCopy, std::ios::binary) << "garbled";
    logInAndConfirm(kAnn);
    EXPECT_EQ(player_->getCurrentId(), kAnn);
    EXPECT_EQ(fileAccount("PlayerData.data"), kAnn);
    EXPECT_EQ(wonLevels(*player_), 0u);
    EXPECT_TRUE(std::filesystem::exists(world_.playerFile() + ".broken"));
    EXPECT_TRUE(exists(std::string("PlayerData") + kBob + ".data"));
}

// Every write and rename of a switch, counted; from the k-th on the process has died: the
// operation reports success and changes nothing.
class SwitchCutPoints {
public:
    explicit SwitchCutPoints(int diesAt, bool writesFail = false)
        : diesAt_(diesAt), writesFail_(writesFail) {
        PlayerFiles::setWriter([this](const rapidjson::Value& document, const std::string& path) {
            // The increment comes first in the condition so that operations are counted even when
            // diesAt_ is 0. A dead process cannot react to an error, so that mode reports success;
            // with writesFail_ the caller gets false and can decline.
            if (++operations_ >= diesAt_ && diesAt_ > 0) {
                return !writesFail_;
            }
            return JsonParser::writeDocument(document, path, true);
        });
        PlayerFiles::setRenamer([this](const std::string& from, const std::string& to) {
            // With writesFail_ a rename is counted but still carried out, so files already moved
            // can be moved back.
            if (++operations_ >= diesAt_ && diesAt_ > 0 && !writesFail_) {
                return true;
            }
            return ve::FileUtils::getInstance()->renameFile(from, to);
        });
    }
    ~SwitchCutPoints() {
        PlayerFiles::resetWriter();
        PlayerFiles::resetRenamer();
    }
    int operations() const { return operations_; }

private:
    int diesAt_;
    bool writesFail_;
    int operations_ = 0;
};

struct SwitchKind {
    const char* name;
    bool bobKnown;  // Bob's copies are on the device
};

class AccountSwitchCutTest : public AccountSwitchTest,
                             public ::testing::WithParamInterface<SwitchKind> {
protected:
    // Ann in place with 10 levels; Bob either new or put aside with 3 won levels.
    void prepare() {
        if (GetParam().bobKnown) {
            logInAndConfirm(kBob);
            winLevels(3);
            logInAndConfirm(kAnn);
            winLevels(10);
            player_->setGameCurrency(777);
        } else {
            annWithTenLevels();
        }
    }
    // Counts by carrying out a real switch. Bob is in place afterwards, so the caller has to
    // restore the starting state.
    int operationsOfASwitch() {
        SwitchCutPoints counting(0);
        logInAndConfirm(kBob);
        return counting.operations();
    }
    // Each account's won levels, wherever its data lies now.
    std::map<std::string, unsigned> wonByAccount() {
        std::map<std::string, unsigned> won;
        won[player_->getCurrentId()] = wonLevels(*player_);
        for (const char* account : {kAnn, kBob}) {
            const std::string copy = world_.writable(std::string("PlayerData") + account + ".data");
            if (std::filesystem::exists(copy)) {
                EXPECT_NE(player_->getCurrentId(), account) << "a copy names the current account";
                unsigned count = 0;
                const rapidjson::Document aside = world_.decode(copy);
                for (const auto& level : json::getArray(aside, "LevelsProgress").GetArray()) {
                    count += json::getInt(level, "State") == LevelProgressData::Completed;
                }
                won[account] = count;
            }
        }
        return won;
    }
};

// The starting files are read first, because counting the operations already performs a switch.
// Each cut point then gets its own round: restore, switch with the cut, restart, count. Whether
// the cut falls before or after the commit, Ann must keep 10 won levels, in place or in her copy.
TEST_P(AccountSwitchCutTest, ADeathAtAnyWriteOrRenameLeavesEveryAccountWhole) {
    prepare();
    const FolderSnapshot start = snapshot();
    const int operations = operationsOfASwitch();
    ASSERT_GT(operations, 3);
    for (int diesAt = 1; diesAt <= operations; ++diesAt) {
        SCOPED_TRACE("the process dies at operation " + std::to_string(diesAt));
        // Back to the state before the switch, on disk and in memory.
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(world_.playerFile()).parent_path())) {
            if (entry.path().filename().string().rfind("Player", 0) == 0) {
                // Files added by an earlier round, such as Bob's copy, would survive a mere
                // overwrite, so the player files are removed before the snapshot is written back.
                std::filesystem::remove(entry.path());
            }
        }
        for (const auto& [name, bytes] : start) {
            std::ofstream(world_.writable(name), std::ios::binary) << bytes;
        }
        player_ = world_.restart();
        {
            SwitchCutPoints dying(diesAt);
            logInAndConfirm(kBob);
        }
        // The hooks are gone by now, so whatever this start repairs really reaches the disk.
        player_ = world_.restart();
        const std::map<std::string, unsigned> won = wonByAccount();
        // The 99 stands for an account found nowhere. It differs from both expected counts, 10 and
        // 3, so a lost account fails the check instead of making at() throw.
        EXPECT_EQ(won.count(kAnn) ? won.at(kAnn) : 99u, 10u);
        if (GetParam().bobKnown) {
            EXPECT_EQ(won.count(kBob) ? won.at(kBob) : 99u, 3u);
        }
    }
}

// Here the process lives on and sees its writes fail. Before the commit that must end in a
// sign-out with files and memory as they were; after it the switch stands, which ends the loop.
// The tries follow one another without a restore, since a declined one has to leave Ann's state
// intact.
TEST_P(AccountSwitchCutTest, AFailedWriteUpToTheCommitDeclinesAndKeepsEveryFile) {
    prepare();
    const int operations = operationsOfASwitch();
    // Ann back in place for each try.
    logInAndConfirm(kAnn);
    const FolderSnapshot annInPlace = snapshot();
    int declines = 0;
    for (int failsAt = 1; failsAt <= operations; ++failsAt) {
        SCOPED_TRACE("writes fail from operation " + std::to_string(failsAt));
        const int logoutsBefore = logouts_;
        bool declined = false;
        {
            SwitchCutPoints failing(failsAt, true);
            logInAndConfirm(kBob);
            declined = logouts_ > logoutsBefore;
        }
        if (!declined) {
            // The commit was done before the writes failed: the switch stands.
            EXPECT_EQ(player_->getCurrentId(), kBob);
            break;
        }
        ++declines;
        EXPECT_EQ(snapshot(), annInPlace);
        EXPECT_EQ(player_->getCurrentId(), kAnn);
        EXPECT_EQ(wonLevels(*player_), 10u);
    }
    EXPECT_GE(declines, 3);
}

// The kind's name becomes part of the test name, where GoogleTest accepts just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Switches, AccountSwitchCutTest,
                         ::testing::Values(SwitchKind{"ToANewAccount", false},
                                           SwitchKind{"ToAKnownAccount", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Pins down which strings pass the account and social id checks, first through a table of ids,
 * then through a client initialised over a stored session whose user id contains a path.
 */
#include "services/backend/AccountId.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BackendTestFolder.h"
#include "engine/base/Log.h"
#include "services/backend/GS.h"
#include "services/backend/ScriptedBackend.h"

namespace {

using namespace std::string_literals;

TEST(AccountIdTest, OnlyPlainIdsMayBecomePartOfAFileName) {
    struct Case {
        std::string id;
        bool account;
        bool social;
    };
    // Lengths are tested on both sides of their limits: 64 letters pass and 65 fail, while 33
    // digits are still an account id but no longer a social one. The literal with the NUL is split
    // so that the 3 isn't read into the octal escape, and its s suffix keeps the characters after
    // the NUL.
    const Case cases[] = {
        {"player-1", true, false},
        {"A_b-9", true, false},
        {"10155", true, true},
        {std::string(64, 'a'), true, false},
        {std::string(65, 'a'), false, false},
        {std::string(32, '7'), true, true},
        {std::string(33, '7'), true, false},
        {"", false, false},
        {"..", false, false},
        {"../PlayerData", false, false},
        {"a/b", false, false},
        {"a\\b", false, false},
        {"a.b", false, false},
        {"a b", false, false},
        {"12 ", false, false},
        {"12?x=1", false, false},
        {"caf\xc3\xa9", false, false},
        {"12\0"
         "3"s,
         false, false},
        {"-12", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(backend::isValidAccountId(c.id), c.account) << c.id;
        EXPECT_EQ(backend::isValidSocialId(c.id), c.social) << c.id;
    }
}

TEST(AccountIdTest, AKeptSessionWithAnUnsafeIdSignsOut) {
    BackendTestFolder folder;
    std::filesystem::create_directories(folder.file("backend"));
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the client starts.
    std::ofstream(folder.file("backend/session.json"))
        << R"({"userId": "../PlayerData", "authToken": "t"})";
    ve::ScopedLogCapture log;
    auto platform = std::make_shared<backend::IGSPlatform>("", "", false, false);
    backend::GS client(std::make_shared<backend::ScriptedBackend>());
    client.Initialise(platform);
    EXPECT_FALSE(client.GetAuthenticated());
    EXPECT_EQ(platform->GetUserId(), "");
    EXPECT_TRUE(log.contains("session is unreadable"));
}

}  // namespace

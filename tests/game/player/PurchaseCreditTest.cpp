// Each purchase is credited once per transaction id, across restarts and account switches; the
// player file remembers the newest ids in the same save as the nectar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/data/Events.h"
#include "services/plugins/ScriptedPlugins.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

// "buy ID" reports a purchase of the small pack ("buy" alone: without an id), "restart" starts a
// new process, "switch ACCOUNT" confirms a login of that account.
struct PurchaseCase {
    const char* name;
    // The player file before the start (empty: a first launch).
    const char* file;
    std::vector<std::string> steps;
    // Small packs credited to the account in place at the end.
    int credited;
    std::vector<std::string> remembered;
};

class PurchaseCreditTest : public ::testing::TestWithParam<PurchaseCase> {
protected:
    void SetUp() override {
        if (!world_.useBuiltContent()) {
            GTEST_SKIP() << "the content pack is not built";
        }
        auto facebook = std::make_unique<plugins::ScriptedFacebook>();
        facebook->loggedIn = true;
        plugins::FacebookPlugin::setInstance(std::move(facebook));
    }
    void TearDown() override { plugins::FacebookPlugin::resetInstance(); }

    void run(const std::string& step) {
        if (step.rfind("buy", 0) == 0) {
            Events::IAPBoughtItemData bought("nectar_small", step.size() > 4 ? step.substr(4) : "");
            world_.dispatch(Events::IAP_BOUGHT_ITEM, &bought);
        } else if (step == "restart") {
            player_ = world_.restart();
        } else if (step.rfind("switch ", 0) == 0) {
            Events::FacebookLoginData login(step.substr(7), "Player");
            world_.dispatch(Events::FACEBOOK_LOGIN_SUCCESSFUL, &login);
            world_.dispatch(Events::CONFIRMED_CHANGING_ACCOUNT);
        } else {
            FAIL() << "unknown step " << step;
        }
    }

    PlayerWorld world_;
    PlayerDataManager* player_ = nullptr;
};

TEST_P(PurchaseCreditTest, EachTransactionIsCreditedOnce) {
    const PurchaseCase& row = GetParam();
    if (*row.file != '\0') {
        world_.putPlayerFile(row.file);
    }
    player_ = world_.boot();
    const int start = player_->getGameCurrency(true);
    const int pack = static_cast<int>(Cache::getCasesSettings()->getCoin().currency);
    ve::ScopedLogCapture log;
    for (const std::string& step : row.steps) {
        run(step);
    }
    EXPECT_EQ(player_->getGameCurrency(true), start + row.credited * pack);
    const auto withoutId = std::count(row.steps.begin(), row.steps.end(), "buy");
    EXPECT_EQ(log.count("without a transaction id"), static_cast<size_t>(withoutId));
    const rapidjson::Document file = world_.playerDocument();
    std::vector<std::string> remembered;
    if (file.HasMember("CreditedTransactions")) {
        for (const auto& id : file["CreditedTransactions"].GetArray()) {
            remembered.emplace_back(id.GetString());
        }
    }
    EXPECT_EQ(remembered, row.remembered);
    EXPECT_EQ(json::getInt(file, "NumberGameCurrency"), player_->getGameCurrency(true));
}

constexpr const char* kOldFile = R"({"NumberGameCurrency": 40, "LevelsProgress": []})";

INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseCreditTest,
    ::testing::Values(
        PurchaseCase{"RepeatedId", "", {"buy t1", "buy t1"}, 1, {"t1"}},
        PurchaseCase{"TwoIds", "", {"buy t1", "buy t2", "buy t1"}, 2, {"t1", "t2"}},
        PurchaseCase{"EmptyId", "", {"buy", "buy"}, 2, {}},
        PurchaseCase{"OldFile", kOldFile, {"buy t1", "buy t1"}, 1, {"t1"}},
        PurchaseCase{"Restart", "", {"buy t1", "restart", "buy t1", "buy t2"}, 2, {"t1", "t2"}},
        // Ann's purchase is not paid again to Bob, nor to Ann when she comes back.
        PurchaseCase{"Switch",
                     "",
                     {"switch ann-1", "buy t1", "switch bob-2", "buy t1", "buy t2", "switch ann-1",
                      "buy t2", "restart", "buy t1"},
                     1,
                     {"t1", "t2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PurchaseCreditLimitTest, TheNewestHundredIdsAreRemembered) {
    PlayerWorld world;
    if (!world.useBuiltContent()) {
        GTEST_SKIP() << "the content pack is not built";
    }
    PlayerDataManager* player = world.boot();
    const int pack = static_cast<int>(Cache::getCasesSettings()->getCoin().currency);
    const int start = player->getGameCurrency(true);
    const auto buy = [&world](const std::string& id) {
        Events::IAPBoughtItemData bought("nectar_small", id);
        world.dispatch(Events::IAP_BOUGHT_ITEM, &bought);
    };
    for (int id = 0; id <= 100; ++id) {
        buy("t" + std::to_string(id));
    }
    player = world.restart();
    buy("t100");  // remembered
    buy("t0");    // the oldest, forgotten: paid again
    EXPECT_EQ(player->getGameCurrency(true), start + 102 * pack);
    const rapidjson::Document file = world.playerDocument();
    ASSERT_EQ(file["CreditedTransactions"].Size(), 100u);
    EXPECT_STREQ(file["CreditedTransactions"][0].GetString(), "t2");
    EXPECT_STREQ(file["CreditedTransactions"][99].GetString(), "t0");
}

}  // namespace

/*
 * Defines the vocabulary through which parts of the game talk without knowing each other: event
 * names as text constants and small records for the data sent along. A sender builds a record,
 * passes its address as the untyped user data of dispatchCustomEvent, and the listener casts it
 * back. Nothing checks that cast, so the sender and all listeners of a name must agree on the
 * record type. Except for FacebookLoginData, each record is named after its event, as GAME_OVER
 * and GameOverData show.
 */
#pragma once

#include <string>
#include <utility>

#include "game/data/records/LevelData.h"

// Forward declarations are enough because the records hold these classes only by reference or
// pointer; a listener that reads the object must include its full definition. LevelData is stored
// by value, so its header is included above.
class Achievement;
class GameSessionStatistics;
class Insect;

// The names of the game's custom events and the payload records of those that carry data.
// A payload lives on the sender's stack for the one synchronous dispatch: a listener copies what
// it keeps, and references and pointers in it are valid only during the dispatch.
struct Events {
    // Listeners are found by the text, not by the constant, so every text here must stay unique:
    // two constants with the same text would reach each other's listeners with the wrong payload.
    static constexpr const char* SHOP_BUTTON_PRESSED = "on_shop_button_pressed";
    static constexpr const char* OPTIONS_BUTTON_PRESSED = "on_options_button_pressed";
    static constexpr const char* SKINS_BUTTON_PRESSED = "on_skins_button_pressed";
    static constexpr const char* COLLECTION_BUTTON_PRESSED = "on_collection_button_pressed";
    // Differs by one letter from ACHIEVEMENT_BUTTON_PRESSED below, which is a separate event with
    // a record of its own.
    static constexpr const char* ACHIEVEMENTS_BUTTON_PRESSED = "on_achievements_button_pressed";
    static constexpr const char* PAUSE_BUTTON_PRESSED = "on_pause_button_pressed";
    static constexpr const char* RESTART_BUTTON_PRESSED = "on_restart_button_pressed";
    static constexpr const char* RESUME_BUTTON_PRESSED = "on_resume_button_pressed";
    // Not the same event as PLAY_LEVEL_BUTTON_PRESSED, whose text is
    // "on_play_game_level_button_pressed" and whose record carries a level.
    static constexpr const char* PLAY_GAME_BUTTON_PRESSED = "on_play_game_button_pressed";
    static constexpr const char* ENERGY_WIDGET_PRESSED = "on_energy_widget_pressed";
    static constexpr const char* PRE_DIE = "on_pre_die";
    // The last letter of this identifier is a lower-case l, and code must spell it that way to
    // compile.
    static constexpr const char* BOUGHT_REVIVAl = "on_bought_revival";
    static constexpr const char* LANGUAGE_CHANGED = "on_language_changed";
    static constexpr const char* BOUGHT_WATER = "on_bought_water";
    static constexpr const char* ADS_WATCHED = "on_adcolony_watched";
    static constexpr const char* DEVELOPER_CORNER_TOUCHED = "on_developer_corner_touched";
    static constexpr const char* ENABLED_PAID_BONUSES = "on_enabled_paid_bonuses";
    static constexpr const char* DISABLED_PAID_BONUSES = "on_disabled_paid_bonuses";
    static constexpr const char* SETTINGS_BUTTON_PRESSED = "on_settings_button_pressed";
    static constexpr const char* EXIT_TO_HOME_BUTTON_PRESSED = "on_exit_to_home_button_pressed";
    static constexpr const char* EXIT_TO_MAP_BUTTON_PRESSED = "on_exit_to_map_button_pressed";
    static constexpr const char* RETURN_BUTTON_PRESSED = "on_return_button_pressed";
    static constexpr const char* SPLASH_LAYER_APPEARED = "on_splash_layer_appeared";
    static constexpr const char* SPLASH_LAYER_DISAPPEARED = "on_splash_layer_disappeared";
    static constexpr const char* SPLASH_TOP_LAYER_DISAPPEARED = "on_splash_top_layer_disappeared";
    static constexpr const char* BUY_BONUSES_FOR_LEVEL = "on_buy_bonuses_for_level";
    static constexpr const char* PLANT_CREATED = "on_plant_created";
    // The text says "close" where the constant says CLOSED; use the constant, since a literal
    // typed from its name would match no listener.
    static constexpr const char* PLANT_CLOSED_MOUTH = "on_plant_close_mouth";
    static constexpr const char* PLANT_LANDED = "on_plant_landed";
    static constexpr const char* DISPATCHING_HAS_FINISHED = "on_dispatching_has_finished";
    static constexpr const char* BUY_BONUSES_CHANGED_LEVEL = "on_buy_bonuses_changed_level";
    static constexpr const char* BUYING_BONUSES_CHANGED_LEVEL_ENDED =
        "on_buying_bonuses_changed_ended_level";
    static constexpr const char* IAP_PRODUCT_INFO = "on_iap_product_info";
    // This text has no "on_" prefix, so code must not assume that every event name starts with it.
    static constexpr const char* BOUGHT_BONUSES = "bought_bonuses";
    static constexpr const char* IAP_BOUGHT_ITEM = "on_iap_bought_item";
    // The text reads "stared", which does no harm while both sides use the constant; changing it
    // is only possible together with every place that spells the literal out.
    static constexpr const char* STARTED_GAME_SESSION = "on_stared_game_session";
    static constexpr const char* STOPPED_GAME_SESSION = "on_stopped_game_session";
    static constexpr const char* ACHIEVEMENT_BUTTON_PRESSED = "on_achievement_button_pressed";
    static constexpr const char* INSECT_ICON_PRESSED = "on_insect_icon_pressed";
    static constexpr const char* PLAY_NEXT_LEVEL = "on_play_next_level";
    static constexpr const char* FACEBOOK_LOGIN_SUCCESSFUL = "on_facebook_login_sucessful";
    static constexpr const char* CONFIRMED_CHANGING_ACCOUNT = "on_confirmed_changing_account";
    static constexpr const char* DENIED_CHANGING_ACCOUNT = "on_denied_changing_account";
    static constexpr const char* FACEBOOK_LOGIN_FAILED = "on_facebook_login_failed";
    static constexpr const char* FACEBOOK_LOGOUT = "on_facebook_logout";
    static constexpr const char* SATIETY_SCALE_READY_TO_LEVEL_UP =
        "on_satiety_scale_ready_to_level_up";
    // The text says "scorer" where the constant says SCORE, so it cannot be derived from the
    // constant's name.
    static constexpr const char* SCORE_COUNTER_READY_TO_LEVEL_UP =
        "on_scorer_counter_ready_to_level_up";
    static constexpr const char* PAUSED_GAME_SESSION = "on_paused_game_session";
    static constexpr const char* RESTARTED_GAME_SESSION = "on_restarted_game_session";
    static constexpr const char* PLAYER_NECTAR_CHANGED = "on_player_nectar_changed";
    static constexpr const char* PLANT_BEGAN_ATTACK = "on_plant_began_attack";
    static constexpr const char* PLANT_ENDED_ATTACK = "on_plant_ended_attack";
    static constexpr const char* PLANT_MISSED_ATTACK = "on_plant_missed_attack";
    static constexpr const char* PLANT_ATE_MULTI_INSECTS = "on_plant_ate_multi_insects";
    static constexpr const char* PLANT_ENDED_SATIETY_FREEZING = "on_plant_ended_satiety_freezing";
    static constexpr const char* PLANT_DIED = "on_plant_died";
    static constexpr const char* PLANT_LEVEL_UP = "on_plant_level_up";
    static constexpr const char* PLANT_FINISHED_DIE = "on_plant_finished_die";
    static constexpr const char* DIALOG_CLOSE_BUTTON_PRESSED = "on_dialog_close_button_pressed";
    static constexpr const char* ADDED_PAID_BONUSES = "on_added_paid_bonuses";
    static constexpr const char* CHANGED_INSECTS_GRADES = "on_changed_insects_grades";
    static constexpr const char* SLOW_MOTION_BEGAN = "on_slow_motion_began";
    static constexpr const char* SLOW_MOTION_ENDED = "on_slow_motion_ended";
    static constexpr const char* INSECT_EATEN = "on_insect_eaten";
    static constexpr const char* INSECT_BITTEN = "on_insect_bitten";
    static constexpr const char* INSECT_BEGAN_DESTRUCTING = "on_insect_began_destructing";
    static constexpr const char* INSECT_ENDED_DYING = "on_insect_ended_dying";
    static constexpr const char* INSECT_BEGAN_DYING = "on_insect_began_dying";
    static constexpr const char* INSECT_ENDED_CREATING = "on_insect_ended_creating";
    static constexpr const char* INSECT_ARRIVED_FIRST_DEST = "on_insect_arrived_first_dest";
    static constexpr const char* PLAY_LEVEL_BUTTON_PRESSED = "on_play_game_level_button_pressed";
    static constexpr const char* SHOW_LEVEL_BUTTON_PRESSED = "on_show_level_button_pressed";
    static constexpr const char* CASE_BUY_BUTTON_PRESSED = "on_case_buy_button_pressed";
    static constexpr const char* ACHIEVEMENT_COMPLETED = "on_achievement_completed";
    static constexpr const char* GAME_OVER = "on_game_over";
    static constexpr const char* LEVEL_UP = "on_level_up";

    // Sent by the buffs as they end; the payload is the address of an int holding the buff's
    // order number, owned by the sender for the dispatch only.
    static constexpr const char* BUFF_STOPPED = "on_buff_stopped";
    // A separate name from BUFF_STOPPED: a listener interested in both ways of ending must
    // register for each.
    static constexpr const char* BUFF_FORCE_STOPPED = "on_buff_force_stopped";

    // Both arguments convert implicitly, so a swapped call still compiles: (true, 7) would give
    // level 1 with replay true instead of level 7.
    struct BuyBonusesForLevelData {
        BuyBonusesForLevelData(unsigned level, bool replay) : level(level), replay(replay) {}
        unsigned level;
        bool replay;  // the level is not the newest opened one
    };

    // The name is taken by value and moved, so a temporary string is not copied. The price comes
    // without a currency, and as a float it is not exact for most decimal amounts, so it should
    // not be compared for equality.
    struct IAPProductInfoData {
        IAPProductInfoData(std::string name, float price) : name(std::move(name)), price(price) {}
        std::string name;
        float price;
    };

    // Both fields are strings, so the compiler cannot notice swapped arguments; the name comes
    // first, then the transaction id.
    struct IAPBoughtItemData {
        IAPBoughtItemData(std::string name, std::string transactionId)
            : name(std::move(name)), transactionId(std::move(transactionId)) {}
        std::string name;
        std::string transactionId;
    };

    // A copy of the session's level record (a listener that keeps it copies it again).
    struct StartedGameSessionData {
        // Owning the record means that a change to the sender's level data during the dispatch
        // does not show in the payload.
        explicit StartedGameSessionData(LevelData levelData) : levelData(std::move(levelData)) {}
        LevelData levelData;
    };

    // Copying this record copies the reference, not the statistics behind it. A listener that
    // needs the figures later must copy the statistics object or the values it wants.
    struct StoppedGameSessionData {
        explicit StoppedGameSessionData(const GameSessionStatistics& statistics)
            : statistics(statistics) {}
        const GameSessionStatistics& statistics;
    };

    // Has the same content as StoppedGameSessionData but is an unrelated type, so a handler shared
    // by both events has to cast according to the event it received.
    struct GameOverData {
        explicit GameOverData(const GameSessionStatistics& statistics) : statistics(statistics) {}
        const GameSessionStatistics& statistics;
    };

    // The statistics are referenced while the replay flag is stored by value, so only the flag
    // survives in a kept copy of this record.
    struct LevelUpData {
        LevelUpData(const GameSessionStatistics& statistics, bool replay)
            : statistics(statistics), replay(replay) {}
        const GameSessionStatistics& statistics;
        bool replay;
    };

    // The name is copied into the record, so it may be built from a string literal or another
    // temporary.
    struct AchievementButtonPressedData {
        explicit AchievementButtonPressedData(const std::string& name) : name(name) {}
        std::string name;
    };

    struct InsectIconPressedData {
        explicit InsectIconPressedData(const std::string& name) : name(name) {}
        std::string name;
    };

    struct CaseBuyButtonPressedData {
        explicit CaseBuyButtonPressedData(const std::string& name) : name(name) {}
        // Unlike the other name payloads, this one refers to the caller's string. The sender must
        // keep a named string alive through the dispatch: a literal passed to the constructor
        // would create a temporary that is destroyed before the record is used.
        const std::string& name;
    };

    // Holds its own copies of both strings, so it stays valid if a listener changes the account
    // data they were read from. The user id comes first, and swapped arguments would compile.
    struct FacebookLoginData {
        FacebookLoginData(const std::string& userId, const std::string& displayName)
            : userId(userId), displayName(displayName) {}
        std::string userId;
        std::string displayName;
    };

    // The explicit constructor keeps a bare number from turning into a payload unnoticed; the
    // value is stored as given, with no range check.
    struct PlantEndedAttackData {
        explicit PlantEndedAttackData(float secondsInAir) : secondsInAir(secondsInAir) {}
        float secondsInAir;
    };

    struct SlowMotionBeganData {
        explicit SlowMotionBeganData(float value) : value(value) {}
        float value;
    };

    // The seven insect records from here on have the same layout but are distinct types, so a
    // listener must cast to the one of its event. Each stores the pointer as passed, without a
    // null check and without extending the insect's life.
    struct InsectEatenData {
        explicit InsectEatenData(Insect* insect) : insect(insect) {}
        Insect* insect;  // not owned
    };
    struct InsectBittenData {
        explicit InsectBittenData(Insect* insect) : insect(insect) {}
        Insect* insect;  // not owned
    };
    struct InsectBeganDestructingData {
        explicit InsectBeganDestructingData(Insect* insect) : insect(insect) {}
        Insect* insect;  // not owned
    };
    struct InsectEndedDyingData {
        explicit InsectEndedDyingData(Insect* insect) : insect(insect) {}
        Insect* insect;  // not owned
    };
    struct InsectBeganDyingData {
        explicit InsectBeganDyingData(Insect* insect) : insect(insect) {}
        Insect* insect;  // not owned
    };
    struct InsectEndedCreatingData {
        explicit InsectEndedCreatingData(Insect* insect) : insect(insect) {}
        Insect* insect;  // not owned
    };
    // The insect is reachable through a non-const pointer, as in the records above, so what one
    // listener changes on it is seen by the listeners called after it.
    struct InsectArrivedFirstDestData {
        explicit InsectArrivedFirstDestData(Insect* insect) : insect(insect) {}
        Insect* insect;  // not owned
    };

    struct PlayLevelButtonPressedData {
        // Two adjacent flags are easy to swap: (7, false, true) means level 7, not a replay,
        // starting paused, while (7, true, false) means a replay that starts unpaused.
        PlayLevelButtonPressedData(unsigned level, bool replay, bool startPaused)
            : level(level), replay(replay), startPaused(startPaused) {}
        unsigned level;
        bool replay;
        bool startPaused;
    };

    // Carries the level number alone and does not check that the level exists; Cache::getLevelData
    // answers an unknown one with a default record.
    struct ShowLevelButtonPressedData {
        explicit ShowLevelButtonPressedData(unsigned level) : level(level) {}
        unsigned level;
    };

    // The address of this record, not the achievement pointer itself, is what the dispatch
    // carries, so a listener casts to the record first and then reads the pointer.
    struct AchievementCompletedData {
        explicit AchievementCompletedData(Achievement* achievement) : achievement(achievement) {}
        Achievement* achievement;  // not owned
    };
};

#pragma once

// The keys under which an insect keeps the sound files named in its settings; a sound plays from
// "Sounds/" followed by the file name found under the key.
struct SoundKeys {
    static constexpr const char* DIE = "die";
    static constexpr const char* ARRIVE = "arrive";
    static constexpr const char* FRIGHT_SOUND = "fright_sound";
    static constexpr const char* SAFE_ARRIVE_SOUND = "safe_arrive_sound";
    static constexpr const char* SAFE_DIE_SOUND = "safe_die_sound";
    static constexpr const char* SMILE_SOUND = "smile_sound";
    static constexpr const char* ACTIVATION_SOUND = "activation_sound";
    static constexpr const char* FED_SOUND = "fed_sound";
    static constexpr const char* NORMALIZE_SLOW_MOTION = "normalize_slow_motion";
    static constexpr const char* FAST_JUMP = "fast_jump";
    static constexpr const char* COUPLE_APPEARED = "couple_appeared";
};

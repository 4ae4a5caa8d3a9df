#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>

// The one door through which the player's files reach the disk, enciphered. Tests put a writer of
// their own in its place to count or refuse the writes.
class PlayerFiles {
public:
    using Writer = std::function<bool(const rapidjson::Value& document, const std::string& path)>;
    using Renamer = std::function<bool(const std::string& from, const std::string& to)>;

    // False when the file could not be written (the old file is then left whole).
    static bool write(const rapidjson::Value& document, const std::string& path);
    static void setWriter(Writer writer);
    // Back to the enciphered, atomic write of the envelope.
    static void resetWriter();

    // Moves a file onto another, replacing it in place. False (logged) when it could not.
    static bool rename(const std::string& from, const std::string& to);
    static void setRenamer(Renamer renamer);
    // Back to the file system's own rename.
    static void resetRenamer();
    static bool exists(const std::string& path);
    // Whether the player file at `path` opens and holds an object, as the game reads it.
    static bool isReadablePlayerFile(const std::string& path);
    static void remove(const std::string& path);

    // Moves an unreadable file out of the way, to the path followed by ".broken" (or ".broken2",
    // ".broken3"… when that name is taken), so that a fresh file never overwrites it. Returns the
    // new path, or empty text when the file could not be moved.
    static std::string setAside(const std::string& path);
    // Copies a file that was read with members it had to drop or default to the path followed by
    // ".kept" (".kept2"…), before the first save writes over it; `what` names those members in
    // the log. Returns the copy's path, or empty text when no copy could be made.
    static std::string keepCopy(const std::string& path, const std::string& what);
    // Moves a file that must no longer be read to the path followed by ".kept" (".kept2"…);
    // `why` goes to the log. Returns the new path, or empty text when it could not be moved.
    static std::string keepAside(const std::string& path, const std::string& why);
};

/*
 * Changes one value of a save from typed text. SetSavedValue takes the type from the entry already
 * stored, hands the text to the parser for that type and writes only if the whole text was
 * accepted. The parsers merely answer yes or no; the message is put together in one place, with
 * Expected naming what would have fitted.
 */
#include "app/SaveEditing.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/store/SaveStore.h"

namespace gp {

namespace {

// The whole text must be the number: "-7" passes, while "+7", " 7", "7x", an empty text and
// anything outside 32 bits fail.
bool ParseInt(std::string_view text, std::int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// strtof needs a terminated string, hence the copy, and it skips leading blanks, hence the test
// for them. "1e99" overflows to infinity and is refused like "nan".
bool ParseFloat(std::string_view text, float& out) {
    const std::string s(text);
    if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Only the exact lower-case words count; "True" and "1" are refused.
bool ParseBool(std::string_view text, bool& out) {
    if (text != "true" && text != "false") return false;
    out = text == "true";
    return true;
}

const char* Expected(SaveStore::Type type) {
    switch (type) {
        case SaveStore::Type::Int:
            return "a whole number from -2147483648 to 2147483647";
        case SaveStore::Type::Float:
            return "a finite number";
        case SaveStore::Type::Bool:
            return "true or false";
    }
    return "";
}

}  // namespace

bool SetSavedValue(SaveStore& store, std::string_view key, std::string_view text, std::string& error) {
    const std::string where = store.Path().string();
    if (!store.HasKey(key)) {
        error = "no key \"" + std::string(key) + "\" in " + where +
                " (gunpost save dump lists the keys; a first start of the game writes them)";
        return false;
    }
    // Only a starting value: the key is known to exist by now, and its entry supplies the real
    // type.
    SaveStore::Type type = SaveStore::Type::Int;
    for (const SaveStore::Entry& e : store.Entries())
        if (e.key == key) type = e.type();
    std::int32_t i = 0;
    float f = 0.0f;
    bool b = false;
    const bool parsed = type == SaveStore::Type::Int     ? ParseInt(text, i)
                        : type == SaveStore::Type::Float ? ParseFloat(text, f)
                                                         : ParseBool(text, b);
    if (!parsed) {
        error = std::string(key) + " in " + where + " is " + std::string(SaveStore::TypeName(type)) +
                ": expected " + Expected(type) + ", not \"" + std::string(text) + "\"";
        return false;
    }
    const bool written = type == SaveStore::Type::Int     ? store.SetInt(key, i)
                         : type == SaveStore::Type::Float ? store.SetFloat(key, f)
                                                          : store.SetBool(key, b);
    // The store reports a failed write by answering false, which is passed on with a reason.
    if (!written) error = "could not write " + where;
    return written;
}

}  // namespace gp

#include "platform/data/JsonFile.h"

#include <fstream>
#include <sstream>

namespace gp {

std::optional<Json> ParseJson(std::string_view text, const std::string& displayName, LoadErrors& errors) {
    // The game's files nest a handful of levels; walks over a value (building its objects,
    // quoting it in a message) recurse, so a file nested thousands deep would exhaust the stack.
    constexpr int kMaxDepth = 100;
    bool tooDeep = false;
    const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxDepth) tooDeep = true;
        return !(opens && depth >= kMaxDepth);
    };
    try {
        Json doc = Json::parse(text, limitDepth, true, true);
        if (!tooDeep) return doc;
        errors.Add(displayName, "",
                   "arrays and objects nested more than " + std::to_string(kMaxDepth) +
                       " deep (expected a file of the game's shape)");
    } catch (const Json::exception& e) {
        // A syntax error, and also a number past a double's range (1e400), which the parser
        // reports as out of range rather than as a parse error.
        errors.Add(displayName, "", std::string("not valid JSON: ") + e.what());
    }
    return std::nullopt;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& displayName,
                                 LoadErrors& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.Add(displayName, "", "cannot open the file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), displayName, errors);
}

static std::string Escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string PointerTo(const std::string& base, std::string_view key) {
    return base + "/" + Escape(key);
}

std::string PointerTo(const std::string& base, std::size_t index) {
    return base + "/" + std::to_string(index);
}

const char* JsonKindName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

}  // namespace gp

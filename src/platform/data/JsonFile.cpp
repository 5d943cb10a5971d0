#include "platform/data/JsonFile.h"

#include <fstream>
#include <sstream>

namespace gp {

std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& displayName,
                                 LoadErrors& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.Add(displayName, "", "cannot open the file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str(), nullptr, true, true);
    } catch (const Json::parse_error& e) {
        errors.Add(displayName, "", std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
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

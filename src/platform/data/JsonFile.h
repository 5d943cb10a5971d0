#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/data/LoadError.h"

namespace gp {

using Json = nlohmann::json;

// Parses a data file's text (comments allowed). On failure, records why and answers nothing.
std::optional<Json> ParseJson(std::string_view text, const std::string& displayName, LoadErrors& errors);
// Reads a JSON file (comments allowed). On failure, records why and answers nothing.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& displayName,
                                 LoadErrors& errors);

// A JSON pointer one level below `base`.
std::string PointerTo(const std::string& base, std::string_view key);
std::string PointerTo(const std::string& base, std::size_t index);
// "an object", "a string", ... for error messages.
const char* JsonKindName(const Json& value);

}  // namespace gp

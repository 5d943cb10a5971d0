#pragma once

#include <string>
#include <string_view>

namespace gp {

class SaveStore;

// `gunpost save set KEY VALUE`: sets a key the save already holds to a value of the key's own
// type, so that a typo can neither add a key the game never reads nor change a key's type.
// On false `error` says why, and nothing was written.
bool SetSavedValue(SaveStore& store, std::string_view key, std::string_view text, std::string& error);

}  // namespace gp

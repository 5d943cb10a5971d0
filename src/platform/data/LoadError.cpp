/*
 * Formats each recorded problem as one "file: pointer: message" line, writing "(root)" where the
 * pointer is empty.
 */
#include "platform/data/LoadError.h"

namespace gp {

std::string LoadError::ToString() const {
    return file + ": " + (pointer.empty() ? std::string("(root)") : pointer) + ": " + message;
}

std::string LoadErrors::ToString() const {
    std::string out;
    for (const LoadError& e : errors_)
        out += e.ToString() + "\n";
    return out;
}

}  // namespace gp

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gp {

// One problem in a data file: the file, the JSON pointer of the place, what was expected.
struct LoadError {
    std::string file;
    std::string pointer;
    std::string message;
    std::string ToString() const;
};

// Every problem found while loading; a file's errors are all reported together.
class LoadErrors {
  public:
    void Add(std::string_view file, std::string_view pointer, std::string message) {
        errors_.push_back({std::string(file), std::string(pointer), std::move(message)});
    }
    bool empty() const { return errors_.empty(); }
    std::size_t size() const { return errors_.size(); }
    const std::vector<LoadError>& all() const { return errors_; }
    // One line per problem.
    std::string ToString() const;

  private:
    std::vector<LoadError> errors_;
};

}  // namespace gp

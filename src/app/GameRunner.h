#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace gp {

class World;
class LoadErrors;

// Runs the game for a command line: checks the data, picks the back ends, drives the frames.
class GameRunner {
  public:
    explicit GameRunner(CommandLine commandLine) : cl_(std::move(commandLine)) {}
    // The process exit code: 0 done, 1 data error, 2 bad command line.
    int Run();

    static std::filesystem::path DataRoot();
    // Loads every template and scene once without starting them, so that a data problem shows
    // at start-up and not in the middle of a battle.
    static void CheckData(World& world, LoadErrors& errors);

  private:
    int Play();
    int SaveDump();
    int SaveSet();
    std::filesystem::path SavePath() const;

    CommandLine cl_;
};

}  // namespace gp

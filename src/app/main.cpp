/*
 * Parses the arguments after the program name and hands them to GameRunner, whose result is the
 * exit code; a parse failure exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = gp::CommandLine::Parse(args, error);
    if (!commandLine) {
        std::fprintf(stderr, "gunpost: %s\n%s", error.c_str(), gp::CommandLine::Usage());
        return 2;
    }
    return gp::GameRunner(std::move(*commandLine)).Run();
}

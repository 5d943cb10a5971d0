// The command line as the shell hands it over: arguments are the input's parts between NUL bytes
// ("a\0\0b" is three of them, the middle one empty).
// The parser answers a command line or a reason, never both and never neither.
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using gp::fuzz::Require;
    const std::string_view text = gp::fuzz::AsText(data, size);
    std::vector<std::string> args;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::string error;
    const auto commandLine = gp::CommandLine::Parse(args, error);
    Require(commandLine.has_value() != !error.empty(),
            "the parser answered both or neither: \"" + error + "\"");
    // --help and --version answer at once, whatever came before them.
    if (commandLine && commandLine->command == gp::CommandLine::Command::Play)
        Require(!(commandLine->frames && commandLine->seconds), "--frames and --seconds both taken");
    return 0;
}

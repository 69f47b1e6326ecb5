#pragma once

#include "reports/ReportChoice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelta {

// The command line of zeltactl report, export and chart, and the choice it makes.
struct ReportArguments
{
    enum class Command
    {
        Report,
        Export,
        Chart
    };

    // Reads args (what follows the command word); false with message set when they are wrong.
    bool parse(Command command, const std::vector<std::string>& args, std::string& message);
    // The period from --from, --to and --now: as the report dialog keeps it, each date at the
    // present moment's time of day. False with message set when a value is wrong.
    bool makeChoice(ReportChoice& choice, std::int64_t& present, std::string& message) const;

    bool statistics = false;
    bool summary = false;
    bool byUser = false;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> project;
    std::optional<std::string> task;
    std::optional<std::string> user;
    std::optional<std::string> now;
    std::optional<std::string> output;
    std::vector<std::string> protocols;
};

} // namespace zelta

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelta {

// The command line of one zeltactl command: flags (--name), options with a value (--name VALUE
// or --name=VALUE, the last one given counts) and the other arguments in their order. "--" ends
// the options; a lone "-" is an argument.
class ArgumentParser
{
public:
    ArgumentParser& flag(const std::string& name, bool& set);
    ArgumentParser& value(const std::string& name, std::optional<std::string>& value);

    // Reads args into the declared flags and values and positional; false with message set at
    // the first argument that cannot be taken.
    bool parse(const std::vector<std::string>& args, std::vector<std::string>& positional,
               std::string& message) const;

private:
    struct Option
    {
        std::string name;
        bool* flag = nullptr;
        std::optional<std::string>* value = nullptr;
    };

    const Option* find(const std::string& name) const;

    std::vector<Option> m_options;
};

} // namespace zelta

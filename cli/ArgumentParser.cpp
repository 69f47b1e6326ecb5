/*
 * Matches arguments against options declared beforehand by chained calls. Each declaration keeps a
 * pointer to the caller's variable and parse() writes through it, so the variables must live until
 * parsing is done. What was set before an error stays set.
 */
#include "cli/ArgumentParser.h"

namespace zelta {

ArgumentParser& ArgumentParser::flag(const std::string& name, bool& set)
{
    m_options.push_back({"--" + name, &set, nullptr});
    return *this;
}

ArgumentParser& ArgumentParser::value(const std::string& name, std::optional<std::string>& value)
{
    m_options.push_back({"--" + name, nullptr, &value});
    return *this;
}

const ArgumentParser::Option* ArgumentParser::find(const std::string& name) const
{
    for (const Option& option : m_options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

bool ArgumentParser::parse(const std::vector<std::string>& args, std::vector<std::string>& positional,
                           std::string& message) const
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            positional.insert(positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            return true;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        // Only an argument with two dashes is split, at its first "=": "--from=a=b" gives the name
        // "--from" and the value "a=b".
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const Option* option = find(arg.substr(0, equals));
        // A flag takes no value, not even after "=".
        if (option == nullptr || (option->flag != nullptr && equals != std::string::npos)) {
            message = "неизвестный параметр: " + arg;
            return false;
        }
        // A value given apart is the next argument whatever it looks like: "--user --from" sets
        // user to "--from".
        if (option->flag != nullptr) {
            *option->flag = true;
        } else if (equals != std::string::npos) {
            *option->value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            *option->value = args[++i];
        } else {
            message = "не указано значение параметра " + arg;
            return false;
        }
    }
    return true;
}

} // namespace zelta

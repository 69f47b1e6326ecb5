/*
 * Copies the arguments byte for byte; an argc of 0 gives an empty list.
 */
#include "platform/CommandLine.h"

namespace zelta {

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void prepareStandardStreams() {}

} // namespace zelta

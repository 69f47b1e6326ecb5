#include "cli/ZeltaCtl.h"
#include "platform/CommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    prepareStandardStreams();
    ZeltaCtl ctl(std::cout, std::cerr);
    return ctl.run(commandLineArguments(argc, argv));
}

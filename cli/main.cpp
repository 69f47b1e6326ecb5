#include "cli/ZeltaCtl.h"
#include "platform/CommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    PrepareStandardStreams();
    CZeltaCtl ctl(std::cout, std::cerr);
    return ctl.Run(CommandLineArguments(argc, argv));
}

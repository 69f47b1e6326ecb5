/*
 * Prepares the standard streams, runs ZeltaCtl and returns its exit code.
 */
#include "cli/ZeltaCtl.h"
#include "platform/CommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    zelta::prepareStandardStreams();
    zelta::ZeltaCtl ctl(std::cout, std::cerr);
    return ctl.run(zelta::commandLineArguments(argc, argv));
}

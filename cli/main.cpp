#include "cli/ZeltaCtl.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    CZeltaCtl ctl(std::cout, std::cerr);
    return ctl.Run(args);
}

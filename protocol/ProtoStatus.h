#pragma once

#include <string>

enum ProtoStatus : int
{
    Change = 1, // the project or task changed; also the start-of-work record
    Exit = 2,   // end of work
    Status = 3  // periodic mark, dropped at the next compaction
};

std::string statusName(int status);

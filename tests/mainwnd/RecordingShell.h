/*
 * Records what Open is given, in call order, and reports success without launching anything.
 */
#pragma once

#include "platform/Shell.h"

#include <vector>

class CRecordingShell : public CShell
{
public:
    bool Open(const std::string& pathOrAddress) override
    {
        opened.push_back(pathOrAddress);
        return true;
    }
    std::vector<std::string> opened;
};

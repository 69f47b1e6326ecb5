#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The protocol check and the reports without a window. Runs one command line and returns the
// process exit code; everything it says goes to the two given streams.
class CZeltaCtl
{
public:
    enum ExitCode
    {
        Ok = 0,
        Problems = 1,
        Unreadable = 2,
        NotDone = 3,
        WriteFailed = 4,
        Usage = 64
    };

    CZeltaCtl(std::ostream& out, std::ostream& err) : out(out), err(err) {}

    int Run(const std::vector<std::string>& args);

    static const char* UsageText();
    // Says what is wrong with the command line, then the usage; returns Usage.
    static int WrongUsage(std::ostream& err, const std::string& message);
    // "cannot read the file" with the file and the reason; running out of memory is said so.
    static std::string ReadFailure(const std::string& path, int error);

private:
    int RunCommand(const std::vector<std::string>& args);
    int Check(const std::vector<std::string>& args);
    int Compact(const std::vector<std::string>& args);

    std::ostream& out;
    std::ostream& err;
};

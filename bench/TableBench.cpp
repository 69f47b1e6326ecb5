// The figures of the speed table, each with its target: the reports and the export over eleven
// years of a protocol, the start-up check of a million lines on one core and its peak memory, a
// team's report by user over ten thousand protocols and its peak memory, the program's start, its
// memory and its idle load. Exits 1 when a figure misses its target by more than a quarter (the
// noise of a shared machine), 2 when a run failed.
//
// bench_table [--idle-seconds N] [--runs N]; the program's figures need an X server in DISPLAY.

#include "bench/ChildRun.h"
#include "bench/ProtocolGenerator.h"
#include "bench/WindowWatch.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zelta {

namespace fs = std::filesystem;

namespace {

// One row of the table. The rows for memory and idle load leave cpu at its default, which main()
// prints as an empty column.
struct Figure
{
    std::string work;
    double value;
    // An upper limit: main() takes a smaller value as better, whatever the unit.
    double target;
    std::string unit;
    // For times: the processor time of the same runs (median), which a loaded machine inflates
    // far less than the wall-clock time; negative where it does not apply.
    double cpu = -1;
};

struct Setup
{
    fs::path bin;
    fs::path folder;
    int runs = 7;
    int idleSeconds = 60;
};

// Takes a copy because it sorts. With an even count it gives the upper of the two middle values:
// of four, index 2, the third smallest. The list must not be empty, which the callers ensure by
// making at least one counted run.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Ends the whole program with status 2, so callers need no way back after it. std::exit does not
// destroy the callers' local objects: whatever must be stopped, such as a running child, has to be
// stopped before the call.
void fail(const std::string& what)
{
    std::cerr << "bench_table: " << what << "\n";
    std::exit(2);
}

// The unnamed stream is closed when the statement ends, so a child process or file_size() called
// next sees the whole file.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string loadAverage()
{
    // The first three fields are the averages over 1, 5 and 15 minutes; they are only printed, so
    // they stay text.
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// user + system time of a running process, in seconds.
double processCpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the process name in parentheses and may itself hold blanks or
    // parentheses, so the split starts after the last ')'. In "12 (a b) S 1" that is index 7, and
    // the rest starts at index 9 with "S", which is field 3. The process must still exist, or
    // there is no ')' to find.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // Counting starts at 3 to match the numbering of the fields; 14 is the user time and 15 the
    // system time, both in clock ticks.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i >= 14) {
            ticks += std::stod(field);
        }
    }
    // At 100 ticks a second, 25 ticks give 0.25 s, and nothing finer than one tick can be seen.
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A value of /proc/PID/status in kB.
long statusKb(pid_t pid, const std::string& name)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // The colon keeps a name from matching a longer one that begins alike. std::stol skips the
        // blanks and stops at the unit: "VmRSS:   5120 kB" gives 5120.
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return 0;
}

// Times the statistics report and the export over one protocol. The file reports.zlg stays in the
// folder, and workbookExport() reads it afterwards.
void reports(const Setup& setup, std::vector<Figure>& figures)
{
    const fs::path protocol = setup.folder / "reports.zlg";
    writeFile(protocol, generateProtocol(204580, 1, true));
    const double megabytes = static_cast<double>(fs::file_size(protocol)) / 1e6;
    // As a user runs them: the output on standard output, into a file.
    const auto command = [&](bool statistics) {
        // The shell takes the first argument after the script as $0 and the others as "$@". exec
        // puts zeltactl in the place of the shell, so no shell waits beside it while it is
        // measured. The output path stands inside the script text, which works because the
        // folder's name has no characters special to the shell within double quotes.
        std::vector<std::string> args = {
            "/bin/sh", "-c", "exec \"$0\" \"$@\" >\"" + (setup.folder / "out.csv").string() + "\"",
            (setup.bin / "zeltactl").string()};
        if (statistics) {
            args.insert(args.end(), {"report", "--statistics"});
        } else {
            args.emplace_back("export");
        }
        // The moment is fixed by --now, so that the work does not change with the day of the run.
        args.insert(args.end(), {"--user", "i.petrov", "--from", "2015-01-01", "--to", "2035-12-31", "--now",
                                 "203601011200", protocol.string()});
        return args;
    };
    std::vector<double> statistics, exports, statisticsCpu, exportsCpu;
    // The first pair only brings the file into the page cache; then the two take turns.
    for (int run = -1; run < setup.runs; ++run) {
        // Taking turns spreads a change in the machine's load over both commands instead of
        // putting it on one.
        for (const bool isStatistics : {true, false}) {
            ChildRun child;
            if (!child.start(command(isStatistics)) || !child.wait()) {
                fail(isStatistics ? "report --statistics failed" : "export failed");
            }
            if (run >= 0) {
                (isStatistics ? statistics : exports).push_back(child.wallSeconds);
                (isStatistics ? statisticsCpu : exportsCpu).push_back(child.cpuSeconds);
            }
        }
    }
    char work[128];
    std::snprintf(work, sizeof work, "zeltactl report --statistics, 204,580 lines (%.1f MB)", megabytes);
    figures.push_back({work, median(statistics), 0.04, "s", median(statisticsCpu)});
    std::snprintf(work, sizeof work, "zeltactl export, the same protocol");
    figures.push_back({work, median(exports), 0.04, "s", median(exportsCpu)});
}

// The export of the same protocol as a workbook, into a file, with its peak memory.
void workbookExport(const Setup& setup, std::vector<Figure>& figures)
{
    // Written by reports(), which has to run first. Its runs have also read the file already, so
    // there is no uncounted run here.
    const fs::path protocol = setup.folder / "reports.zlg";
    std::vector<double> times, cpu;
    long peakKb = 0;
    for (int run = 0; run < setup.runs; ++run) {
        ChildRun child;
        if (!child.start({(setup.bin / "zeltactl").string(), "export", "--user", "i.petrov", "--from",
                          "2015-01-01", "--to", "2035-12-31", "--now", "203601011200", "--output",
                          (setup.folder / "out.xlsx").string(), protocol.string()}) ||
            !child.wait()) {
            fail("export --output out.xlsx failed");
        }
        times.push_back(child.wallSeconds);
        cpu.push_back(child.cpuSeconds);
        // The highest peak counts, not the median, since the memory target is a limit to stay
        // under.
        peakKb = std::max(peakKb, child.peakKb);
    }
    figures.push_back(
        {"zeltactl export --output FILE.xlsx, the same protocol", median(times), 1.5, "s", median(cpu)});
    figures.push_back({"peak memory of that export", static_cast<double>(peakKb) / 1024.0, 100, "MB"});
}

void startupCheck(const Setup& setup, std::vector<Figure>& figures)
{
    const fs::path original = setup.folder / "check-original.zlg";
    const fs::path protocol = setup.folder / "check.zlg";
    writeFile(original, generateProtocol(1000000, 1));
    // Measured on the original, because the copy is handed to a command that may change its size.
    const auto bytes = static_cast<double>(fs::file_size(original));
    std::vector<double> times, cpu;
    long peakKb = 0;
    // Half the number of runs but at least three: 7 gives 3, 20 gives 10. Run -1 comes on top and
    // is not counted.
    for (int run = -1; run < std::max(3, setup.runs / 2); ++run) {
        // Every run gets a fresh copy, so that what compact leaves behind cannot make the next run
        // easier. The copying is done before the child starts and stays out of its time.
        fs::copy_file(original, protocol, fs::copy_options::overwrite_existing);
        ChildRun child;
        // The summary and the remarks stay out of the way of the table.
        if (!child.start({"/bin/sh", "-c", "exec \"$0\" compact --user Оператор \"$1\" >/dev/null 2>&1",
                          (setup.bin / "zeltactl").string(), protocol.string()},
                         true) ||
            !child.wait({0, 1})) {
            fail("zeltactl compact failed");
        }
        if (run >= 0) {
            times.push_back(child.wallSeconds);
            cpu.push_back(child.cpuSeconds);
            peakKb = std::max(peakKb, child.peakKb);
        }
    }
    char work[128];
    std::snprintf(work, sizeof work, "start-up check of 1,000,000 lines (%.0f MB), one core", bytes / 1e6);
    figures.push_back({work, median(times), 0.25, "s", median(cpu)});
    // The peak is in kB and the size in bytes, hence the 1024: a peak of 50,000 kB for a file of
    // 40,000,000 bytes gives 1.28, under the limit of 1.5.
    figures.push_back({"peak memory of that check, times the file",
                       static_cast<double>(peakKb) * 1024.0 / bytes, 1.5, "x"});
}

// A team's report by user over many small protocols, each of a user of its own and all over the
// same week, so every day holds an entry per user and task.
void team(const Setup& setup, std::vector<Figure>& figures)
{
    constexpr int protocols = 10000;
    const fs::path folder = setup.folder / "team";
    fs::create_directories(folder);
    // The same use of $0 and "$@" as in reports(), with the output dropped.
    std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/null",
                                        (setup.bin / "zeltactl").string()};
    command.insert(command.end(), {"report", "--summary", "--by-user", "--user", "lead", "--from",
                                   "2015-01-01", "--to", "2015-12-31", "--now", "201601010000"});
    for (int i = 0; i < protocols; ++i) {
        const std::string user = "user" + std::to_string(i);
        // All the paths travel as arguments of one command. At about 42 bytes each, 10,000 of them
        // make some 420 kB, which counts against the system's limit on the size of arguments; keep
        // it in mind when raising the number or lengthening the names.
        command.push_back((folder / (user + ".zlg")).string());
        writeFile(command.back(), generateProtocol(250, static_cast<unsigned>(i + 1), true, user));
    }
    std::vector<double> times, cpu;
    long peakKb = 0;
    for (int run = -1; run < std::max(3, setup.runs / 2); ++run) {
        ChildRun child;
        if (!child.start(command) || !child.wait()) {
            fail("the team's report by user failed");
        }
        if (run >= 0) {
            times.push_back(child.wallSeconds);
            cpu.push_back(child.cpuSeconds);
            peakKb = std::max(peakKb, child.peakKb);
        }
    }
    figures.push_back({"zeltactl report --summary --by-user, 10,000 protocols of 250 lines", median(times), 2,
                       "s", median(cpu)});
    figures.push_back({"peak memory of that report", static_cast<double>(peakKb) / 1024.0, 200, "MB"});
}

// Times the desktop program from its start to its first window, then looks at its memory and
// processor use while idle. Without an X server the rows are left out and the run does not count
// as failed.
void program(const Setup& setup, std::vector<Figure>& figures)
{
    // Made before the first child starts, because it sees only the windows mapped after it has
    // subscribed; one watch serves all the runs.
    WindowWatch watch;
    if (!std::getenv("DISPLAY") || !watch.connected()) {
        std::cout << "(no X server in DISPLAY: the program's figures are left out)\n";
        return;
    }
    // The program gets folders of its own for settings, data and runtime files through the
    // environment variables set below, which the child inherits, so that the figures do not depend
    // on the user's own settings.
    const fs::path config = setup.folder / "config";
    fs::create_directories(config / "Zelta");
    fs::create_directories(setup.folder / "data");
    fs::create_directories(setup.folder / "runtime");
    // A runtime folder has to be open to its owner alone, while create_directories() leaves the
    // rights to the umask.
    fs::permissions(setup.folder / "runtime", fs::perms::owner_all);
    const fs::path original = setup.folder / "program-original.zlg";
    const fs::path protocol = setup.folder / "proto.zlg";
    writeFile(original, generateProtocol(1004331, 2, true));
    writeFile(setup.folder / "projects.txt", "Web\r\nCRM\r\nOps\r\n");
    writeFile(setup.folder / "tasks.txt", "Dev\r\nTest\r\nMeet\r\n");
    // Proto names the copy that is renewed before every run, not the original.
    writeFile(config / "Zelta" / "Zelta.conf",
              "[Paths]\nProjects=" + (setup.folder / "projects.txt").string() +
                  "\nTasks=" + (setup.folder / "tasks.txt").string() + "\nProto=" + protocol.string() +
                  "\n\n[Config]\nUserName=i.petrov\nStatusTimeout=15\nNoTaskTimeout=0\nInactiveTimeout=0\n"
                  "InactiveExitTimeout=0\nWorkingTimeout=0\nFirstLaunchProto=0\nTopmost=0\n");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (setup.folder / "data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (setup.folder / "runtime").c_str(), 1);
    ::setenv("ZELTA_IDLE_BACKEND", "manual", 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelta-bus", 1);

    std::vector<double> times, cpu;
    // Kept in a variable because the last run is also the one watched while idle.
    const int runs = std::max(3, setup.runs / 2);
    for (int run = -1; run < runs; ++run) {
        fs::copy_file(original, protocol, fs::copy_options::overwrite_existing);
        ChildRun child;
        if (!child.start({(setup.bin / "Zelta").string()})) {
            fail("the program did not start");
        }
        // The child is killed and waited for before fail(), which would otherwise exit and leave
        // the program running.
        if (!watch.waitForWindow(child.pid(), 60)) {
            ::kill(child.pid(), SIGKILL);
            child.wait();
            fail("the program showed no window");
        }
        // Taken before anything is read from /proc, so that the reading does not add to the time.
        const double shown = child.elapsed();
        if (run >= 0) {
            times.push_back(shown);
            // Read from /proc because the child is still running and has to stay so for the idle
            // watch.
            cpu.push_back(processCpuSeconds(child.pid()));
        }
        if (run == runs - 1) {
            // Settled after its start, then watched while nobody touches it.
            std::this_thread::sleep_for(std::chrono::seconds(3));
            // VmRSS is the memory held now, VmHWM the highest since the start; the target applies
            // to the first, the second only goes into the row's text.
            const long rssKb = statusKb(child.pid(), "VmRSS");
            const long peakKb = statusKb(child.pid(), "VmHWM");
            const double cpuBefore = processCpuSeconds(child.pid());
            const double idleStart = monotonicSeconds();
            std::this_thread::sleep_for(std::chrono::seconds(setup.idleSeconds));
            // Processor seconds for each second that passed: 0.06 s over 60 s is 0.001, printed as
            // 0.1 % of a core, exactly the target. A longer watch makes the clock tick weigh less.
            const double load =
                (processCpuSeconds(child.pid()) - cpuBefore) / (monotonicSeconds() - idleStart);
            // The time of this last run is already in the list, so the median covers all the
            // counted runs.
            figures.push_back({"the program from start to its main window, 1,004,331 lines (" +
                                   std::to_string(fs::file_size(original) / 1000000) + " MB)",
                               median(times), 0.3, "s", median(cpu)});
            figures.push_back({"the running program's memory afterwards, idle (peak " +
                                   std::to_string(peakKb / 1024) + " MB)",
                               static_cast<double>(rssKb) / 1024.0, 60, "MB"});
            figures.push_back({"the running program, idle, over " + std::to_string(setup.idleSeconds) + " s",
                               load * 100.0, 0.1, "% of a core"});
        }
        ::kill(child.pid(), SIGTERM);
        // The program must be gone before the next turn overwrites its protocol.
        if (!child.wait()) {
            fail("the program did not end cleanly on SIGTERM");
        }
    }
}

} // namespace

} // namespace zelta

int main(int argc, char** argv)
{
    using namespace zelta;
    Setup setup;
    // Options are read in pairs. A last argument without a partner is not looked at, and a pair
    // with an unknown name is passed over.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--idle-seconds") {
            // std::atoi gives 0 for text that is no number, which becomes 1 here; so the idle
            // watch lasts at least a second and the load is not divided by nothing.
            setup.idleSeconds = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--runs") {
            setup.runs = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    // zeltactl and Zelta are expected in the folder of this executable, wherever it was called
    // from.
    setup.bin = fs::read_symlink("/proc/self/exe").parent_path();
    // An array and not a pointer to a literal, since mkdtemp() writes the final name over the X's.
    char folder[] = "/tmp/zelta-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        fail("no temporary folder");
    }
    setup.folder = folder;
    // Taken before the work, which raises the load itself; the second reading follows after it.
    const std::string loadBefore = loadAverage();

    std::vector<Figure> figures;
    // The order matters for the first two: workbookExport() uses the protocol that reports()
    // wrote.
    reports(setup, figures);
    workbookExport(setup, figures);
    startupCheck(setup, figures);
    team(setup, figures);
    program(setup, figures);
    fs::remove_all(setup.folder);

    std::printf("load average before: %s, after: %s (on %ld cores)\n", loadBefore.c_str(),
                loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-78s %10s %10s %10s\n", "work", "figure", "target", "cpu time");
    bool missed = false;
    for (const Figure& figure : figures) {
        const bool ok = figure.value <= figure.target;
        // With a target of 0.04 s, up to 0.04 is met, up to 0.05 is within noise, and only more
        // than that is missed and turns the exit status to 1.
        const bool beyondNoise = figure.value > figure.target * 1.25;
        missed = missed || beyondNoise;
        // std::to_string gives six decimals and five characters are kept, cut and not rounded:
        // 0.038512 becomes 0.038, 12.345678 becomes 12.34.
        const std::string cpu = figure.cpu >= 0 ? std::to_string(figure.cpu).substr(0, 5) : "";
        std::printf("%-78s %10.3f %10.3f %10s  %s %s\n", figure.work.c_str(), figure.value, figure.target,
                    cpu.c_str(), figure.unit.c_str(),
                    ok            ? "met"
                    : beyondNoise ? "MISSED"
                                  : "within noise");
    }
    return missed ? 1 : 0;
}

/*
 * Runs a built program as a child process in a folder of its own for tests: the constructor copies
 * the program and its data folder there, and each run starts it with a home folder below that
 * folder and its standard error copied to a file. As the settings ask, the child also loses its
 * permission overrides and gets a file-size limit. Run waits for the window to appear in the log
 * or standard error and then for the log to settle, calls the caller back, sends SIGTERM and
 * gathers exit status, standard error and log. RunToTheEnd only waits for the program to end by
 * itself. Each wait polls, and past its time it kills the child and throws.
 */
#include "tests/support/ProgramRunner.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <linux/capability.h>
#include <optional>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The POSIX process environment, which ChildEnvironment copies from.
extern char** environ;

namespace Testing {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
// The sleep between looks in every wait below.
constexpr std::chrono::milliseconds kPoll{50};

std::string ReadWhole(const fs::path& file)
{
    // A file that can't be opened reads as an empty string, which the waits treat like output not
    // yet written.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caller's environment with the program's folders and drivers replaced.
std::vector<std::string> ChildEnvironment(const fs::path& home)
{
    const std::vector<std::pair<std::string, std::string>> replaced = {
        {"HOME", home.string()},
        {"XDG_DATA_HOME", (home / ".local" / "share").string()},
        {"XDG_CONFIG_HOME", (home / ".config").string()},
        {"XDG_CACHE_HOME", (home / ".cache").string()},
        {"XDG_STATE_HOME", (home / ".local" / "state").string()},
        {"XDG_CONFIG_DIRS", (home / "etc-xdg-desktop").string() + ":" + (home / "etc-xdg").string()},
        {"XDG_DATA_DIRS", (home / "usr-share").string()},
        {"SDL_VIDEODRIVER", "offscreen"},
        {"ALSOFT_DRIVERS", "null"},
        // Nothing paces the frames of a program without a screen: the
        // threads of Mesa's software rasteriser (llvmpipe) would draw them on
        // every core, and still owe a queue of them at the exit. Drawn on the
        // program's own thread, they keep a run to one core.
        {"LP_NUM_THREADS", "0"},
    };
    std::vector<std::string> environment;
    // A caller variable is dropped when it begins with a replaced "NAME=", so HOME=/root is
    // removed here and the new HOME appended below; names that only begin alike, such as HOMEX=,
    // are kept.
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        bool keep = true;
        for (const auto& [name, value] : replaced)
            keep = keep && text.rfind(name + "=", 0) != 0;
        if (keep)
            environment.push_back(text);
    }
    for (const auto& [name, value] : replaced)
        environment.push_back(name + "=" + value);
    return environment;
}

// Dropped from the bounding set, the capabilities are gone from the program
// the child becomes, although it runs as the superuser. A child that may not
// drop them has none to drop.
void DropPermissionOverrides()
{
    // CAP_DAC_OVERRIDE lets the superuser ignore permission bits and CAP_DAC_READ_SEARCH lets it
    // read files and search folders regardless; without them the permission bits a test sets bind
    // the program.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

// Copies what the program writes to its standard error, a pipe, into the
// file as it comes: a file-size limit may keep the program from writing a
// file, not the runner. Done once every holder of the pipe's other end has
// closed it.
class ErrorCopy {
public:
    // The thread starts at once with its own copies of the descriptor and the path.
    ErrorCopy(int pipeEnd, const fs::path& file) : thread_([pipeEnd, file] { Copy(pipeEnd, file); }) {}
    // Destruction blocks until the copy reaches end of file, so it must come after the child has
    // ended.
    ~ErrorCopy() { thread_.join(); }
    ErrorCopy(const ErrorCopy&) = delete;
    ErrorCopy& operator=(const ErrorCopy&) = delete;

private:
    static void Copy(int pipeEnd, const fs::path& file)
    {
        std::ofstream out(file, std::ios::binary);
        char buffer[4096];
        ssize_t count = 0;
        // read gives 0 at end of file; an interrupted read is retried and any other error ends the
        // copy. Each piece is flushed at once so the file is current while WaitForWindow polls it.
        while ((count = read(pipeEnd, buffer, sizeof buffer)) != 0) {
            if (count > 0)
                out.write(buffer, count).flush();
            else if (errno != EINTR)
                break;
        }
        close(pipeEnd);
    }

    std::thread thread_;
};

// Only async-signal-safe calls happen between fork and exec.
int Start(const fs::path& program, const fs::path& errors, const std::vector<std::string>& environment,
          const ProgramRunSettings& settings, std::optional<ErrorCopy>& errorCopy)
{
    // Everything the child needs is built before fork, since the child may only make
    // async-signal-safe calls; these pointers borrow the strings of environment, which outlives
    // the call.
    std::vector<char*> variables;
    for (const std::string& variable : environment)
        variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);
    const std::string path = program.string();
    const std::string folder = program.parent_path().string();
    char* arguments[] = {const_cast<char*>(path.c_str()), nullptr};
    int errorPipe[2];
    // O_CLOEXEC keeps both ends out of the program: exec closes them, and only the dup2 copy on
    // descriptor 2, which does not inherit the flag, stays open there.
    if (pipe2(errorPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe for " + path);
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start " + path);
    if (child == 0) {
        // In the child, standard input and output go to /dev/null, standard error into the pipe,
        // and the working folder becomes the program's own, where its data was copied; any failure
        // ends the child with 127 before exec.
        const int nothing = open("/dev/null", O_RDWR);
        if (nothing < 0 || dup2(errorPipe[1], 2) < 0 || dup2(nothing, 1) < 0 || dup2(nothing, 0) < 0 ||
            chdir(folder.c_str()) != 0)
            _exit(127);
        if (settings.permissionsHonoured)
            DropPermissionOverrides();
        if (settings.fileSizeLimit.has_value()) {
            // Only the soft limit changes and the hard one is kept as read, so a soft limit above
            // it makes setrlimit fail and the child end with 127.
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = *settings.fileSizeLimit;
            // An ignored SIGXFSZ would stay ignored across execve, so the default disposition is
            // restored before the limit applies.
            signal(SIGXFSZ, SIG_DFL);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(127);
        }
        execve(path.c_str(), arguments, variables.data());
        // execve returns only when it fails, which also ends the child with 127.
        _exit(127);
    }
    // The parent's write end is closed so the copying thread sees end of file when the program's
    // standard error closes; left open, the ErrorCopy destructor would wait forever.
    close(errorPipe[1]);
    // The copier lives in the caller's optional, which keeps it running until the caller resets it
    // after the exit.
    errorCopy.emplace(errorPipe[0], errors);
    return child;
}

bool HasEnded(int child, int& status)
{
    // With WNOHANG, waitpid gives 0 while the child runs; status is filled only once the child is
    // reaped, after which it cannot be waited for again.
    return waitpid(child, &status, WNOHANG) == child;
}

} // namespace

ProgramRunner::ProgramRunner(ProgramRunSettings settings)
    : settings_(std::move(settings)), programFolder_(folder_.Path() / settings_.programFolder), home_(folder_.Path() / "home")
{
    fs::create_directories(programFolder_);
    fs::create_directories(home_);
    // The program is copied into the program folder and the data folder into data beside it;
    // copy_file throws if the file is already there.
    fs::copy_file(settings_.program, programFolder_ / settings_.program.filename());
    fs::copy(settings_.dataFolder, programFolder_ / "data", fs::copy_options::recursive);
}

// The program's folder below XDG_DATA_HOME, which ChildEnvironment sets to home/.local/share.
fs::path ProgramRunner::UserFolder() const { return home_ / ".local" / "share" / "Quenbyworks" / "Tamrisk"; }

fs::path ProgramRunner::FindLog() const
{
    // The first .html file found, searching the program folder before home, or an empty path when
    // there is none; among several in one folder, the directory order decides.
    for (const fs::path& folder : {programFolder_, home_}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".html")
                return entry.path();
        }
    }
    return {};
}

std::string ProgramRunner::ReadLog() const
{
    const fs::path log = FindLog();
    return log.empty() ? std::string() : ReadWhole(log);
}

void ProgramRunner::Abandon(int child, const std::string& step, const fs::path& errors) const
{
    // The child is reaped after SIGKILL so it leaves no zombie, and the throw always follows, so
    // callers' loops never continue past this.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    throw std::runtime_error("the program " + step + "; stderr: " + ReadWhole(errors) + "; log: " + ReadLog());
}

void ProgramRunner::WaitForWindow(int child) const
{
    const Clock::time_point end = Clock::now() + settings_.stepTimeout;
    const fs::path errors = folder_.Path() / "stderr.txt";
    // The marker may reach the log or standard error first, so both are searched on each poll.
    while ((ReadLog() + ReadWhole(errors)).find("Window creation:") == std::string::npos) {
        int status = 0;
        // An early end throws without Abandon, since HasEnded has already reaped the child.
        if (HasEnded(child, status))
            throw std::runtime_error("the program ended before it made its window; stderr: " + ReadWhole(errors) +
                                     "; log: " + ReadLog());
        if (Clock::now() > end)
            Abandon(child, "made no window in time", errors);
        std::this_thread::sleep_for(kPoll);
    }
}

// The quiet counts from the window's making, so that a run time and a
// settle time overlap rather than add up.
void ProgramRunner::WaitUntilQuiet(int child) const
{
    const Clock::time_point start = Clock::now();
    // A log that never stops changing is abandoned at runTime plus stepTimeout.
    const Clock::time_point end = start + settings_.runTime + settings_.stepTimeout;
    std::string seen = ReadLog();
    Clock::time_point changed = start;
    // Returns once runTime has passed since the start and settleTime since the last log change:
    // with runTime 2 s, settleTime 1 s and a last change at 2.5 s it returns near 3.5 s, and with
    // no change at all near 2 s.
    while (Clock::now() - start < settings_.runTime || Clock::now() - changed < settings_.settleTime) {
        if (Clock::now() > end)
            Abandon(child, "kept writing its log", folder_.Path() / "stderr.txt");
        std::this_thread::sleep_for(kPoll);
        std::string now = ReadLog();
        if (now != seen) {
            seen = std::move(now);
            changed = Clock::now();
        }
    }
}

std::optional<int> ProgramRunner::WaitForExit(int child, const fs::path& errors) const
{
    const Clock::time_point end = Clock::now() + settings_.exitTimeout;
    int status = 0;
    while (!HasEnded(child, status)) {
        if (Clock::now() > end)
            Abandon(child, "did not end in time", errors);
        std::this_thread::sleep_for(kPoll);
    }
    // An exit status when the program exited; none when a signal ended it, such as an unhandled
    // SIGTERM.
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return std::nullopt;
}

ProgramRunResult ProgramRunner::Run(const std::function<void()>& whileRunning)
{
    // The same stderr.txt that WaitForWindow and WaitUntilQuiet read.
    const fs::path errors = folder_.Path() / "stderr.txt";
    std::optional<ErrorCopy> errorCopy;
    const int child =
        Start(programFolder_ / settings_.program.filename(), errors, ChildEnvironment(home_), settings_, errorCopy);
    WaitForWindow(child);
    WaitUntilQuiet(child);
    // The callback runs while the program is up and quiet, before it is told to stop.
    if (whileRunning)
        whileRunning();
    kill(child, SIGTERM);
    ProgramRunResult result;
    result.exitStatus = WaitForExit(child, errors);
    // Joining the copier after the exit makes stderr.txt complete before it is read.
    errorCopy.reset();
    result.standardError = ReadWhole(errors);
    const fs::path log = FindLog();
    if (!log.empty()) {
        // The log's path is kept relative to the run's folder.
        result.logFile = log.lexically_relative(folder_.Path());
        result.log = LogProbe::FromHtmlFile(log);
    }
    return result;
}

ProgramRunResult ProgramRunner::RunToTheEnd()
{
    // A file of its own, so a Run's standard error is not overwritten; nothing waits for a window
    // or sends a signal, so the program must end by itself within exitTimeout or it is killed and
    // an exception thrown.
    const fs::path errors = folder_.Path() / "stderr-to-the-end.txt";
    std::optional<ErrorCopy> errorCopy;
    const int child =
        Start(programFolder_ / settings_.program.filename(), errors, ChildEnvironment(home_), settings_, errorCopy);
    ProgramRunResult result;
    result.exitStatus = WaitForExit(child, errors);
    errorCopy.reset();
    result.standardError = ReadWhole(errors);
    return result;
}

} // namespace Testing

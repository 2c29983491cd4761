// Start-up as the user sees it: from the launch of the program to the first frame that shows the
// sign-in screen, side by side with an empty Qt Quick window of the same size (this program
// started again with --empty-window), both timed by the host's first-frame probe, in turns.
// Run under a display (xvfb-run -a -s "-screen 0 1440x900x24"), from the folder that holds the
// program `quenmora`; the goal is "x_empty" at most 1.5.
#include "../src/host/FirstFrameProbe.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickView>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char **environ;

namespace {

std::string self;

long long monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts the program with the probe waiting for `wanted`, and gives the milliseconds from the
// launch to the reported frame; a negative number when none was reported.
double launchToFirstFrame(const std::string &program, const std::vector<std::string> &arguments, const char *wanted,
                          const std::string &configHome)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    std::vector<std::string> environment;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "QUENMORA_FIRST_FRAME_PROBE=", 27) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
            environment.emplace_back(*e);
    }
    environment.push_back(std::string("QUENMORA_FIRST_FRAME_PROBE=") + wanted);
    // No stored session: the sign-in screen is the first page.
    environment.push_back("XDG_CONFIG_HOME=" + configHome);
    std::vector<char *> envp;
    for (auto &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const long long launched = monotonicNow();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    double ms = -1;
    if (spawned == 0) {
        FILE *err = fdopen(pipeFds[0], "r");
        char line[4096];
        while (std::fgets(line, sizeof line, err)) {
            long long at = 0;
            if (std::sscanf(line, "first frame at %lld", &at) == 1 && ms < 0)
                ms = double(at - launched) / 1e6;
        }
        std::fclose(err);
        int status = 0;
        waitpid(child, &status, 0);
    } else {
        close(pipeFds[0]);
    }
    return ms;
}

void signInAgainstEmptyWindow(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    const std::string app = folder + "quenmora";
    if (access(app.c_str(), X_OK) != 0) {
        state.SkipWithError("the program quenmora is not beside the benchmark");
        return;
    }
    QTemporaryDir configHome;
    double empty = 0, signIn = 0;
    int runs = 0;
    for (auto _ : state) {
        const double e = launchToFirstFrame(self, {"--empty-window"}, "*", configHome.path().toStdString());
        const double s = launchToFirstFrame(app, {}, "RestaurantLoginScreen", configHome.path().toStdString());
        if (e < 0 || s < 0) {
            state.SkipWithError("a program reported no first frame");
            return;
        }
        empty += e;
        signIn += s;
        ++runs;
        state.SetIterationTime(s / 1e3);
    }
    state.counters["empty_ms"] = empty / runs;
    state.counters["sign_in_ms"] = signIn / runs;
    state.counters["x_empty"] = signIn / empty;
}
BENCHMARK(signInAgainstEmptyWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The reference: an empty Qt Quick window of the main window's size and colour.
int emptyWindow(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.resize(1440, 900);
    view.setColor(QColor(0xF1, 0xF5, 0xF9));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    quenmora::host::watchFirstFrame(&view);
    view.show();
    return QGuiApplication::exec();
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0)
        return emptyWindow(argc, argv);
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    self.assign(path, n > 0 ? std::size_t(n) : 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once
// Starting the real executable from a benchmark (BUDHAVEN_EXE, which the build defines for the benchmarks that
// start it): its output to a descriptor or nowhere, its end awaited, and the time to the first line it prints.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench_support {

// The program's output goes to `output` when it is a descriptor, else nowhere.
inline pid_t spawn(const std::vector<std::string>& args, int output = -1) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(BUDHAVEN_EXE));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, BUDHAVEN_EXE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

inline bool endedWell(pid_t pid) {
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// True when the program ran and ended with 0.
inline bool run(const std::vector<std::string>& args) { return endedWell(spawn(args)); }

// Seconds from the start of the program to the end of the first line it prints; what it does after (closing the
// store) is waited for but not timed. Negative when it failed.
inline double secondsToFirstLine(const std::vector<std::string>& args) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = spawn(args, pipeEnds[1]);
  close(pipeEnds[1]);
  double seconds = -1;
  char c = 0;
  while (read(pipeEnds[0], &c, 1) == 1) {
    if (c == '\n') {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      break;
    }
  }
  close(pipeEnds[0]);
  return endedWell(pid) ? seconds : -1;
}

// The start of the game to the first frame of its root screen, headless and drawn as the window draws one (no
// picture written): the program prints a line then.
inline std::vector<std::string> firstFrame(const std::string& dataFolder) {
  return {"--headless", "--data-dir", dataFolder, "--first-frame"};
}

}  // namespace bench_support

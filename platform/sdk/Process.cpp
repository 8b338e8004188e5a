/*
 * Finds a helper program and starts it so that the app neither waits for it to finish nor has to
 * reap it. SpawnDetached forks twice: the middle process exits at once and is reaped here, while
 * the grandchild becomes the program. The middle process's exit status reports on the second fork
 * and a pipe reports on exec, so the caller learns whether the start worked.
 */
#include "platform/sdk/Process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/Log.h"

namespace sdk {
namespace {

// Folders usually carry the execute bit too, so the regular-file test keeps one of that name from
// matching.
bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindProgram(std::string_view name) {
  if (name.empty()) return {};
  const std::string n(name);
  if (n.find('/') != std::string::npos) return IsExecutableFile(n) ? n : std::string();
  const char* path = std::getenv("PATH");
  const std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // Walks the entries between colons: "/a:/b" has size 5 and gives "/a", then "/b" ending at 5;
  // start becomes 6 and the loop ends.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string_view::npos) end = dirs.size();
    std::string dir(dirs.substr(start, end - start));
    // Relative PATH entries would depend on the working folder; they are not searched.
    if (!dir.empty() && dir.front() == '/') {
      const std::string candidate = dir + "/" + n;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  // Everything the children need is prepared here: between fork and exec only
  // async-signal-safe calls are made (the app has other threads).
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const char* program = argv[0].c_str();
  const char* devNull = "/dev/null";

  // A close-on-exec pipe tells whether exec worked: a successful exec closes it unseen, a
  // failed one writes its errno first.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    engine::Log(engine::LogLevel::Warning, "cannot start %s: pipe failed (errno %d)", program, errno);
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    engine::Log(engine::LogLevel::Warning, "cannot start %s: fork failed (errno %d)", program, errno);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    // Ending the middle process orphans the grandchild, so the system reaps it. _exit skips the
    // exit handlers and stdio buffers copied from the app.
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    const int in = ::open(devNull, O_RDONLY);
    if (in >= 0) {
      ::dup2(in, STDIN_FILENO);
      // If the app runs with standard input closed, open may return 0 itself, and closing that
      // would undo the redirection.
      if (in > STDERR_FILENO) ::close(in);
    }
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    ::execv(program, args.data());
    // Reached only when execv fails; errno is copied before write can change it.
    const int error = errno;
    [[maybe_unused]] const ssize_t n = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t got = 0;
  // Blocks until exec succeeds, which gives 0 bytes, or fails, which gives a whole int.
  do {
    got = ::read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    engine::Log(engine::LogLevel::Warning, "cannot start %s: fork failed", program);
    return false;
  }
  if (got == static_cast<ssize_t>(sizeof execError)) {
    engine::Log(engine::LogLevel::Warning, "cannot start %s (errno %d)", program, execError);
    return false;
  }
  return true;
}

}  // namespace sdk

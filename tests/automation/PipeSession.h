#pragma once
// The zandrel program run headless as an outside script runs it: a pipe each way for a
// session, or a whole run with its input, output, errors and exit code.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zandrel_test {

// The program's argv: the binary, --headless, then `extraArgs`.
inline std::vector<std::string> HeadlessArgv(const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args = {ZANDREL_BINARY, "--headless"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return args;
}

[[noreturn]] inline void ExecArgs(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// One zandrel --headless process with a pipe each way.
class Session {
 public:
  explicit Session(const std::vector<std::string>& extraArgs) {
    // A program that has ended must fail the test, not kill it with the next write.
    signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      ExecArgs(HeadlessArgv(extraArgs));
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~Session() {
    if (in_) fclose(in_);
    if (out_) fclose(out_);
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Sends one command (any bytes) and returns its one-line answer, parsed as strict JSON. A
  // process that has ended answers nothing: null.
  nlohmann::json Send(const std::string& command) {
    std::fwrite(command.data(), 1, command.size(), in_);
    std::fputc('\n', in_);
    std::fflush(in_);
    std::string line;
    int c;
    while ((c = std::fgetc(out_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    return c == EOF && line.empty() ? nlohmann::json() : nlohmann::json::parse(line);
  }

  // The end of the script: the program must finish by itself.
  void CloseInput() {
    fclose(in_);
    in_ = nullptr;
  }

  // True when the program has written nothing more and closed its output (it ended).
  bool OutputEnded() { return std::fgetc(out_) == EOF; }

  int WaitExit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  bool exited_ = false;
};

// A whole run: `input` on standard input, then what came out.
struct RunResult {
  int exitCode = -1;  // -1: ended by a signal
  std::vector<std::string> answers;
  std::string errors;
};

inline RunResult RunHeadless(const std::filesystem::path& dir, const std::vector<std::string>& extraArgs,
                             const std::string& input) {
  const std::string in = (dir / "run.in").string(), out = (dir / "run.out").string(),
                    err = (dir / "run.err").string();
  std::ofstream(in, std::ios::binary) << input;
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(in.c_str(), "rb", stdin) || !freopen(out.c_str(), "wb", stdout) ||
        !freopen(err.c_str(), "wb", stderr))
      _exit(126);
    ExecArgs(HeadlessArgv(extraArgs));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream answers(out, std::ios::binary);
  for (std::string line; std::getline(answers, line);) r.answers.push_back(line);
  std::ifstream errors(err, std::ios::binary);
  std::ostringstream text;
  text << errors.rdbuf();
  r.errors = text.str();
  return r;
}

inline std::filesystem::path FreshDir(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("zandrel-automation-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace zandrel_test

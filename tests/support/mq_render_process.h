// mq-render itself as a separate process, started as a terminal starts it,
// for tests of what the program does as a whole: what it prints, how it ends.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace mq::test {

// The mq-render of this build.
inline std::string MqRenderPath() { return std::string(MQ_BINARY_DIR) + "/bin/mq-render"; }

// Starts mq-render with `args`, its standard error written to `errPath`
// (the terminal's when empty), and returns its process id. `added` holds
// NAME=VALUE settings given to it beyond the tests' own environment.
inline pid_t StartMqRender(std::vector<std::string> args, const std::string& errPath = {},
                           std::vector<std::string> added = {}) {
    const std::string program = MqRenderPath();
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** setting = environ; *setting; ++setting) envp.push_back(*setting);
    for (std::string& setting : added) envp.push_back(setting.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errPath.empty()) posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + program);
    return child;
}

}  // namespace mq::test

#pragma once
// Runs a program of the product as a user would, through the shell, and keeps what it printed.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace vuvtest {

struct Run {
    int code = -1;
    std::string out, err;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `command` is shell text; stdout and stderr go to files of this process in `work`.
inline Run runProgram(const std::string& command, const std::string& work) {
    const std::string base = work + "/run" + std::to_string(getpid());
    Run r;
    // A redirection in `command` itself (to /dev/full, say) takes precedence over the outer one.
    int status = std::system(("(" + command + ") >" + base + ".out 2>" + base + ".err").c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(base + ".out");
    r.err = readFile(base + ".err");
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return r;
}

} // namespace vuvtest

#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace engine {

void Application::OpenURL(std::string_view url) {
    std::string address(url);
    opened.push_back(address);
    if (urlOpener) {
        urlOpener(address);
    } else {
        OpenUrlWithDesktop(address);
    }
}

bool OpenUrlWithDesktop(const std::string& url) {
    // The address travels as one argument, so nothing in it is ever read by a shell.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open hands the address to the browser and exits; reap it so no zombie stays behind.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine

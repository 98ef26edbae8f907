#include <gtest/gtest.h>

#ifdef DLD_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

#include "app/GameProcess.h"

namespace {

#ifdef DLD_HAVE_X11

using std::chrono::milliseconds;

// Other tests' games may open and close windows on the same display meanwhile: a window that
// goes while it is looked at is skipped, not fatal.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// The shown top-level window of the process `pid` (there is no window manager to wrap it; SDL
// marks its windows with their process id).
Window FindWindow(Display* x, pid_t pid) {
    const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(x, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &value) == Success &&
            value && items == 1 && format == 32) {
            XWindowAttributes attributes{};
            if (static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid &&
                XGetWindowAttributes(x, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
        }
        if (value) XFree(value);
    }
    if (children) XFree(children);
    return found;
}

void GiveFocus(Display* x, Window window) {
    XSetInputFocus(x, window, RevertToPointerRoot, CurrentTime);
    XSync(x, False);
}

// Without a window manager the test itself moves the keyboard focus, as a player does by
// switching to another program: first to the game, then to a window of its own, then back.
TEST(FocusPause, TheGamePausesWhileAnotherWindowHasTheFocusAndGoesOnWhenItComesBack) {
    const char* displayName = std::getenv("DISPLAY");
    if (!displayName || !*displayName) GTEST_SKIP() << "no X display: run under xvfb-run";
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    XSetErrorHandler(IgnoreXErrors);
    const auto folder = apptest::FreshFolder("focus");
    constexpr double PLAYED = 6.0;
    apptest::GameProcess game({"--verbose", "--data-dir", folder.string(), "--scene",
                               "ArtGalleryNorth", "--seconds", std::to_string(PLAYED)});
    Window window = 0;
    for (int i = 0; i < 200 && !window; ++i) {
        std::this_thread::sleep_for(milliseconds(25));
        window = FindWindow(x, game.pid());
    }
    ASSERT_NE(window, 0u) << "the game's window did not appear";
    GiveFocus(x, window);
    std::this_thread::sleep_for(milliseconds(800));

    Window other = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 200, 200, 0, 0, 0);
    XMapWindow(x, other);
    XSync(x, False);
    std::this_thread::sleep_for(milliseconds(100));
    GiveFocus(x, other);
    std::this_thread::sleep_for(milliseconds(2500));
    GiveFocus(x, window);

    apptest::ProcessResult result = game.Finish(60.0);
    XDestroyWindow(x, other);
    XCloseDisplay(x);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto away = result.output.find("The game went to the background: paused");
    const auto back = result.output.find("The game came back from the background");
    ASSERT_NE(away, std::string::npos) << result.output;
    ASSERT_NE(back, std::string::npos) << result.output;
    EXPECT_LT(away, back);

    // No frame runs while the game is away: 2.5 of its 6 seconds pass without any.
    std::smatch figures;
    const std::string output = result.output;
    ASSERT_TRUE(std::regex_search(output, figures,
                                  std::regex(R"((\d+) frames in ([0-9.]+) s \(([0-9.]+) per)")))
        << output;
    const double frames = std::stod(figures[1]);
    const double seconds = std::stod(figures[2]);
    const double paced = 60.0;
    EXPECT_LT(frames, (seconds - 2.0) * paced) << output;
    EXPECT_GT(frames, 30.0) << "frames run before and after";
}

#else

TEST(FocusPause, TheGamePausesWhileAnotherWindowHasTheFocusAndGoesOnWhenItComesBack) {
    GTEST_SKIP() << "built without the X11 headers: the test cannot move the focus";
}

#endif

}  // namespace

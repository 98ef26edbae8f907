/*
 * Runs the engine in an SDL window and measures its frames. Open comes first: it connects the
 * window, renderer, input and sound to the engine. Run then calls BeginFrames, repeats StepFrame
 * until it answers Ended, and closes with EndFrames, which logs the figures gathered in the
 * FrameLoop. Window events reach WatchWindow as they happen and switch the background state that
 * StepFrame reads to hold the game still. Screenshot is a separate path that steps the engine by a
 * fixed frame time and draws into an off-screen target.
 */
#include "engine/sdl/DesktopPlatform.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/Engine.h"
#include "engine/sdl/FrameCapture.h"
#include "engine/sdl/GlOffscreenTarget.h"
#include "engine/sdl/SdlAudioOutput.h"

namespace engine::sdl {

namespace {

// Seconds of processor time the calling thread has used.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The frame time below which `share` of the frames in `times` (milliseconds) were made.
double Percentile(std::vector<double> times, double share) {
    if (times.empty()) return 0.0;
    // The rank is rounded up and made zero-based: for 150 frames and a share of 0.99, 148.5
    // becomes 149, so index 148 is picked. The cap keeps the index on the last element.
    auto at = times.begin() + static_cast<std::ptrdiff_t>(std::min<double>(
                                  static_cast<double>(times.size() - 1),
                                  std::ceil(share * static_cast<double>(times.size())) - 1));
    // This reorders the vector, which is why the times are taken as a copy.
    std::nth_element(times.begin(), at, times.end());
    return *at;
}

// The long frames a player notices: how long the slowest frames took to make and show, from the
// second second on (the first one loads the scene and fills the caches), by the wall clock and by
// the main thread's processor time (which other programs on a busy machine do not lengthen).
std::string LongFrames(const std::vector<double>& times, const std::vector<double>& processor) {
    // Record fills both lists together, so this one check also covers the processor times, whose
    // largest element is read below.
    if (times.empty()) return "no frames after the first second";
    auto figures = [](const std::vector<double>& of) {
        return fmt::format("99th percentile {:.2f} ms, 99.9th {:.2f} ms, worst {:.2f} ms",
                           Percentile(of, 0.99), Percentile(of, 0.999),
                           *std::max_element(of.begin(), of.end()));
    };
    return fmt::format(
        "frame times after the first second: {} over {} frames; main thread's processor time per "
        "frame: {}",
        figures(times), times.size(), figures(processor));
}

// The frames after the first second that took longer than a display period, phase by phase
// (seconds): which part of the frame the long ones spend their time in.
struct SlowFrames {
    long count = 0;
    double game = 0.0, drawing = 0.0, showing = 0.0;

    void Add(double gameSeconds, double drawingSeconds, double showingSeconds) {
        ++count;
        game += gameSeconds;
        drawing += drawingSeconds;
        showing += showingSeconds;
    }
    std::string Line(double period) const {
        // Turns a sum of seconds into average milliseconds; with no slow frames it divides by 1
        // and the averages come out as 0.
        const double each = 1e3 / static_cast<double>(std::max(1L, count));
        return fmt::format(
            "frames longer than {:.1f} ms after the first second: {}; on average {:.2f} ms of "
            "game, {:.2f} ms of drawing calls, {:.2f} ms showing",
            period * 1e3, count, game * each, drawing * each, showing * each);
    }
};

}  // namespace

// The frame loop's clock and its figures, from the first frame to the last.
struct DesktopPlatform::FrameLoop {
    Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    double seconds(Uint64 from, Uint64 to) const {
        // The ticks are unsigned, so `from` must not be later than `to`, or the difference wraps
        // to a huge number.
        return static_cast<double>(to - from) / static_cast<double>(ticksPerSecond);
    }
    // Where each frame's time goes: the game's frame without its drawing, the drawing calls,
    // and the swap that waits for the picture to be finished and shown.
    double frameSeconds = 0.0, drawSeconds = 0.0, showSeconds = 0.0;
    double drawCalls = 0.0, triangles = 0.0;
    // Stands until BeginFrames puts in the period of the window's own refresh rate.
    double period = 1.0 / 60.0;
    double cpuAtStart = ThreadCpuSeconds();
    Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    long framesDrawn = 0;
    std::vector<double> frameTimes, frameProcessorTimes;
    SlowFrames slow;
    // One frame's figures: it began at `begun`, drew for `drawing` seconds within its game's
    // frame, which ended at `drawn`, and was shown at `shown`.
    void Record(Uint64 begun, double drawing, Uint64 drawn, Uint64 shown, double cpuAtBegin) {
        // This span still includes the drawing calls; EndFrames subtracts drawSeconds to get the
        // game's share.
        frameSeconds += seconds(begun, drawn);
        showSeconds += seconds(drawn, shown);
        // The totals above take in the first second, while the lists and the slow frames below
        // leave it out.
        if (seconds(start, begun) < 1.0) return;
        frameTimes.push_back(seconds(begun, shown) * 1e3);
        frameProcessorTimes.push_back((ThreadCpuSeconds() - cpuAtBegin) * 1e3);
        // At 60 Hz the period is about 16.7 ms. A frame that reaches `drawn` after 15 ms, 4 of
        // them drawing, and takes 5 ms to show lasts 20 ms, so it is added as 11 ms of game, 4 of
        // drawing and 5 of showing.
        if (seconds(begun, shown) > period)
            slow.Add(seconds(begun, drawn) - drawing, drawing, seconds(drawn, shown));
    }
};

DesktopPlatform::DesktopPlatform(Engine& engine) : engine(engine) {}

DesktopPlatform::~DesktopPlatform() {
    // The watch, the renderer callback and the input source all refer to this object, so they are
    // withdrawn before its members go. The flag covers an Open that failed before the watch was
    // added.
    if (watching) SDL_DelEventWatch(WatchWindow, this);
    engine.SetRenderer(nullptr);
    engine.input().SetSource(nullptr);
    // The engine outlives the platform; its sources go back to the silent output.
    if (audio) engine.audio().SetOutput(nullptr);
}

bool DesktopPlatform::Open(const DesktopOptions& chosen, std::string& error) {
    options = chosen;
    // A failure here or in the renderer returns before the engine has been given anything of this
    // object.
    if (!window.Open(options.window, error)) {
        error = "the window could not open: " + error;
        return false;
    }
    std::string shaderError;
    // The shader dialect has to match the kind of context the window obtained.
    if (!renderer.Initialise(window.gles() ? GlDialect::Es30 : GlDialect::Desktop33,
                             options.fontFolder, shaderError)) {
        error = "the renderer could not start: " + shaderError;
        return false;
    }
    renderer.ui().setPictures(options.pictures);
    if (!renderer.ui().hasFont()) {
        engine.log().Write(
            fmt::format("No UI font in '{}': texts will not show", options.fontFolder.string()));
    }
    engine.input().SetSource(&input);
    engine.application().setScreenSize(window.pixelWidth(), window.pixelHeight());
    // Going away is heard as it happens: a browser sends no frame to a hidden page, so waiting
    // for the next frame's events would leave its run and its sounds going meanwhile.
    SDL_AddEventWatch(WatchWindow, this);
    watching = true;
    if (!options.silent) {
        std::string audioError;
        std::unique_ptr<SdlAudioOutput> device = SdlAudioOutput::Open(audioError);
        if (device) {
            // The engine takes ownership of the device; the plain pointer kept here lets
            // SetBackground pause it.
            audio = device.get();
            engine.audio().SetOutput(std::move(device));
        } else {
            engine.log().Tell(
                fmt::format("No sound device ({}): the game plays silently", audioError));
        }
    }
    engine.log().Write(fmt::format("Window open: {}x{} pixels, {}, {}", window.pixelWidth(),
                                   window.pixelHeight(),
                                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                                   window.vsync() ? "vsync" : "paced by the loop"));
    return true;
}

void DesktopPlatform::SetBackground(bool inBackground) {
    // Minimising can bring several events, such as focus lost and then minimised; the first one
    // switches the state and the rest do nothing.
    if (background == inBackground) return;
    background = inBackground;
    if (audio) audio->Pause(inBackground);
    if (inBackground) {
        // StepFrame passes no events to the input while in the background, so the lifting of a
        // finger held down now would go unnoticed.
        input.CancelTouches();
        engine.log().Write("The game went to the background: paused");
        engine.ApplicationPaused(true);
    } else {
        // The time spent away is not played.
        resumeClock = true;
        engine.log().Write("The game came back from the background");
        engine.ApplicationPaused(false);
    }
}

void DesktopPlatform::HandleWindowEvent(const SDL_Event& event, bool& running) {
    if (event.type == SDL_QUIT) {
        running = false;
        return;
    }
    // Key repeats are ignored, so holding F11 does not flip the mode back and forth.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
        window.ToggleFullscreen();
    // No frames run in the background, so an uncovered window is repainted here from the scene as
    // it stands, without advancing the game.
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == window.id() &&
        event.window.event == SDL_WINDOWEVENT_EXPOSED && background) {
        renderer.Draw(engine, window.pixelWidth(), window.pixelHeight());
        window.Present();
    }
}

int DesktopPlatform::WatchWindow(void* self, SDL_Event* event) {
    auto& platform = *static_cast<DesktopPlatform*>(self);
    // Other windows' events and other kinds of event are left alone. SDL ignores the value an
    // event watch returns.
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != platform.window.id()) return 1;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Losing focus alone counts as going away just when the option asks for it; minimising
            // and hiding do so regardless.
            if (platform.options.backgroundOnFocusLoss)
                platform.SetBackground(event->window.event == SDL_WINDOWEVENT_FOCUS_LOST);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            platform.SetBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            platform.SetBackground(false);
            break;
        default:
            break;
    }
    return 1;
}

int DesktopPlatform::Run() {
    BeginFrames();
    while (true) {
        const Uint64 passStart = SDL_GetPerformanceCounter();
        const FrameStep step = StepFrame();
        if (step == FrameStep::Ended) break;
        if (step == FrameStep::InBackground) {
            // Sleeps until an event arrives or 100 ms have passed. The null leaves the event in
            // the queue for the next StepFrame, and `continue` skips the pacing below.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // Without vsync (or when the swap did not wait) the loop holds the display's rate itself.
        double spent = loop->seconds(passStart, SDL_GetPerformanceCounter());
        // The cast drops the fraction: at 60 Hz, a pass that took 10 ms leaves about 6.67 ms and
        // asks for a delay of 6.
        if (!options.unpaced && spent < loop->period)
            SDL_Delay(static_cast<Uint32>((loop->period - spent) * 1000.0));
    }
    return EndFrames();
}

void DesktopPlatform::BeginFrames() {
    loop = std::make_unique<FrameLoop>();
    // A reported rate of 0 is raised to 1, which keeps the division valid.
    loop->period = 1.0 / std::max(1, window.refreshRate());
    // The callback runs inside engine.Frame and writes to `loop`, so EndFrames must take it away
    // before it frees the loop.
    engine.SetRenderer([this] {
        const Uint64 from = SDL_GetPerformanceCounter();
        renderer.Draw(engine, window.pixelWidth(), window.pixelHeight());
        loop->drawSeconds += loop->seconds(from, SDL_GetPerformanceCounter());
        loop->drawCalls += renderer.world().stats().drawCalls;
        loop->triangles += static_cast<double>(renderer.world().stats().triangles);
    });
}

DesktopPlatform::FrameStep DesktopPlatform::StepFrame() {
    bool running = true;
    SDL_Event event;
    // Polling also gathers new window events, which can run WatchWindow and change `background` in
    // the middle of this loop; the check after it therefore sees the latest state.
    while (SDL_PollEvent(&event)) {
        HandleWindowEvent(event, running);
        if (!background) input.HandleEvent(event);
    }
    if (!running) return FrameStep::Ended;
    if (background) return FrameStep::InBackground;
    FrameLoop& at = *loop;
    Uint64 frameStart = SDL_GetPerformanceCounter();
    const double cpuAtFrameStart = ThreadCpuSeconds();
    // After 90 seconds away, the first frame back is given 0 elapsed seconds instead of 90.
    if (resumeClock) {
        at.last = frameStart;
        resumeClock = false;
    }
    double realSeconds = at.seconds(at.last, frameStart);
    at.last = frameStart;
    // Passed on again for each drawn frame, since the window may have been resized or gone
    // fullscreen.
    engine.application().setScreenSize(window.pixelWidth(), window.pixelHeight());
    input.SetScreen(window.pixelWidth(), window.pixelHeight(), window.pixelsPerPoint());
    // drawSeconds is a running total that the render callback adds to, so the difference across
    // engine.Frame is this frame's drawing time.
    const double drawingBefore = at.drawSeconds;
    engine.Frame(realSeconds);
    const Uint64 drawn = SDL_GetPerformanceCounter();
    window.Present();
    const Uint64 shown = SDL_GetPerformanceCounter();
    at.Record(frameStart, at.drawSeconds - drawingBefore, drawn, shown, cpuAtFrameStart);
    if (at.framesDrawn == 0 && options.startedAt) {
        const std::chrono::duration<double, std::milli> since =
            std::chrono::steady_clock::now() - *options.startedAt;
        engine.log().Write(fmt::format("First frame shown {:.0f} ms after {}", since.count(),
                                       options.startedWhat));
    }
    ++at.framesDrawn;
    // Runs ahead of the two checks below, so the last frame gets its call as well.
    if (options.afterFrame) options.afterFrame();
    if (engine.application().quitRequested()) return FrameStep::Ended;
    // Measured by the wall clock from BeginFrames, so time in the background counts towards the
    // limit, though it is checked only after a drawn frame.
    if (options.seconds && at.seconds(at.start, SDL_GetPerformanceCounter()) >= *options.seconds)
        return FrameStep::Ended;
    return FrameStep::Drawn;
}

int DesktopPlatform::EndFrames() {
    // Comes before loop.reset(), since the callback uses the loop.
    engine.SetRenderer(nullptr);
    const FrameLoop& at = *loop;
    const double played = at.seconds(at.start, SDL_GetPerformanceCounter());
    const double cpu = ThreadCpuSeconds() - at.cpuAtStart;
    const GlWorldRenderer::Stats& lastDrawn = renderer.world().stats();
    // At least 1, so a run that ended before its first frame still gives valid averages.
    const double frames = static_cast<double>(std::max(1L, at.framesDrawn));
    engine.log().Write(fmt::format(
        "{} frames in {:.1f} s ({:.1f} per second); per frame {:.2f} ms of game, {:.2f} ms of "
        "drawing calls, {:.2f} ms showing, {:.2f} ms of the main thread's processor time; {:.0f} "
        "draw calls and {:.0f} triangles of the scene on average; the last drew {} meshes, {} "
        "triangles, culled {}",
        at.framesDrawn, played, played > 0.0 ? static_cast<double>(at.framesDrawn) / played : 0.0,
        (at.frameSeconds - at.drawSeconds) * 1e3 / frames, at.drawSeconds * 1e3 / frames,
        at.showSeconds * 1e3 / frames, cpu * 1e3 / frames, at.drawCalls / frames,
        at.triangles / frames, lastDrawn.drawCalls, lastDrawn.triangles, lastDrawn.culled));
    engine.log().Write(LongFrames(at.frameTimes, at.frameProcessorTimes));
    engine.log().Write(at.slow.Line(at.period));
    // `at` refers to the object freed here, so the log lines that read it come first.
    loop.reset();
    return 0;
}

bool DesktopPlatform::Screenshot(const std::filesystem::path& file, double playSeconds, int width,
                                 int height, std::string& error,
                                 const std::function<bool()>& shown) {
    GlOffscreenTarget target;
    if (!target.Create(width, height)) {
        error = fmt::format("no off-screen picture of {}x{} pixels", width, height);
        return false;
    }
    engine.application().setScreenSize(width, height);
    input.SetScreen(width, height, 1.0f);
    // At least one frame is made, so a play time of 0 still gives a picture.
    const int frames = std::max(1, static_cast<int>(std::lround(playSeconds / FIXED_FRAME)));
    bool last = false;
    for (int i = 0; i < frames && !last; ++i) {
        // Lets SDL gather window events now and then during a long run, as no event loop is
        // polling here.
        if (i % 30 == 0) SDL_PumpEvents();
        // `shown` is asked before a frame is made, so once it answers true one more frame runs,
        // and that one is drawn.
        last = i == frames - 1 || (shown && shown());
        if (last) {
            // The renderer is set for the final frame alone; the earlier ones advance the game
            // without drawing. The callback captures locals by reference, so it is removed again
            // after the loop, before they go out of scope.
            engine.SetRenderer([&] {
                target.Bind(true);
                renderer.Draw(engine, width, height);
            });
        }
        engine.Frame(FIXED_FRAME);
    }
    engine.SetRenderer(nullptr);
    // The target is bound again so that the read takes its pixels, then released before the file
    // is written.
    target.Bind(true);
    CapturedFrame frame = FrameCapture::Read(width, height);
    target.Bind(false);
    if (!FrameCapture::SavePng(frame, file, error)) return false;
    engine.log().Write(fmt::format("Screenshot of '{}' after {:.2f} s written to {}",
                                   engine.scenes().activeSceneName(), engine.time().unscaledTime(),
                                   file.string()));
    return true;
}

}  // namespace engine::sdl

/*
 * Declares the command line with CLI11, parses it and ends with either filled flags or an exit
 * code. Options are bound by reference to the caller's GameFlags, so parsing writes straight into
 * its fields and an option left out keeps the field's default. Checks on a value run in the order
 * they are attached, and get_option finds only options declared before it.
 */
#include "app/GameFlags.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// Accepts text that is a number in full ("12", "0.5"), or says it is not one; `whole` asks for
// an integer.
CLI::Validator Number(bool whole) {
    return CLI::Validator(
        [whole](std::string& text) -> std::string {
            const char* end = text.data() + text.size();
            std::from_chars_result read;
            if (whole) {
                // Wider than the range checks that follow need: 4294967296 counts as a whole
                // number here, and it is the range of --seed that refuses it.
                long long value = 0;
                read = std::from_chars(text.data(), end, value);
            } else {
                double value = 0.0;
                read = std::from_chars(text.data(), end, value);
                // from_chars also reads "inf" and "nan", and NotNegative would let both through,
                // as neither is below 0.
                if (!std::isfinite(value)) read.ec = std::errc::invalid_argument;
            }
            // An empty string means accepted. Stopping early is a failure: "12abc", or "540.5" as
            // an integer, leaves ptr short of end.
            if (read.ec == std::errc() && read.ptr == end) return {};
            return fmt::format("'{}' is not {}", text, whole ? "a whole number" : "a number");
        },
        whole ? "INT" : "NUMBER");
}

// Attach it after Number: std::stod throws on text without a number and would read "5x" as 5.
CLI::Validator NotNegative() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return std::stod(text) < 0.0 ? fmt::format("{} is below 0", text) : std::string();
        },
        "0 or more");
}

}  // namespace

std::optional<int> ParseGameFlags(int argc, char** argv, GameFlags& flags) {
    CLI::App cli{"Dusk Lantern Dash"};
    cli.set_version_flag("--version", "dusk-lantern-dash " DLD_VERSION);
    double seconds = 0.0;
    cli.add_option("--data-dir", flags.dataFolder,
                   "Folder for saves, settings, the player identity and game.log");
    cli.add_option("--assets-dir", flags.assetFolder,
                   "Folder of the game's fonts (found by itself when left out)");
    cli.add_flag("--headless", flags.headless,
                 "Run the scenes without window or sound device: as fast as they go for --seconds, "
                 "at the real clock's pace without it");
    auto* secondsOption =
        cli.add_option("--seconds", seconds,
                       "Stop after this many seconds (of game time when headless)")
            ->check(Number(false))
            ->check(NotNegative());
    auto* shotOption =
        cli.add_option("--screenshot", flags.screenshot,
                       "Play a scene (or a moment) for --seconds (default 1) and write it as PNG");
    cli.add_option("--scene", flags.scene, "The scene to open instead of the first one");
    cli.add_option("--width", flags.width, "Window (or screenshot) width in pixels")
        ->check(Number(true))
        ->check(CLI::Range(64, 8192));
    cli.add_option("--height", flags.height, "Window (or screenshot) height in pixels")
        ->check(Number(true))
        ->check(CLI::Range(64, 8192));
    cli.add_flag("--fullscreen", flags.fullscreen, "Open full screen (F11 switches)");
    cli.add_flag("--gles", flags.gles, "Draw with OpenGL ES 3.0 instead of desktop OpenGL 3.3");
    cli.add_option("--api-url", flags.apiUrl,
                   "Web API base URL (\"http://HOST:PORT/apis/\"); default: $DLD_API_URL, else the "
                   "built-in one");
    cli.add_flag(
           "--real-time", flags.realTime,
           "With --headless and --seconds: play at the pace of the real clock, so web replies "
           "arrive in time")
        ->needs(cli.get_option("--headless"));
    cli.add_flag("--list-scenes", flags.listScenes,
                 "Print the name of every scene that can be opened, one a line");
    auto* momentOption = cli.add_option(
        "--moment", flags.moment,
        "With --screenshot: a moment of a run to show (the gameplay scene; --seconds of play "
        "before it)");
    cli.add_flag("--list-moments", flags.listMoments,
                 "Print the name of every moment --moment can show, one a line");
    // These rules hold in whichever order the flags are typed. As --screenshot excludes
    // --headless, a moment cannot be combined with --headless either.
    momentOption->needs(shotOption)->excludes(cli.get_option("--scene"));
    shotOption->excludes(cli.get_option("--headless"));
    // PlayGame dereferences flags.seconds for a headless autoplay without testing it, so needing
    // --seconds here is what keeps that optional filled.
    cli.add_flag("--autoplay", flags.autoplay,
                 "The autopilot plays one run for --seconds: headless as fast as it goes, then "
                 "prints its summary; in a window at the real clock's pace")
        ->needs(secondsOption);
    cli.add_flag("--unpaced", flags.unpaced,
                 "In a window: draw frames as fast as the machine goes, without vsync "
                 "(benchmarks)");
    cli.add_option("--seed", flags.seed, "Seed of the autoplay run's random numbers")
        ->check(Number(true))
        ->check(CLI::Range(std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max()))
        ->needs(cli.get_option("--autoplay"));
    cli.add_flag("--verbose", flags.verbose,
                 "Show every log line on the terminal too (they always go to game.log in the data "
                 "folder; the terminal shows only what the player needs)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version are thrown as ParseError too; exit prints their text and returns 0,
        // so even a returned 0 means the program ends.
        return cli.exit(error);
    }
    // The local tells "not given" from zero: "--seconds 0" stores 0.0, while leaving the flag out
    // keeps the optional empty, which a headless run takes as no time limit.
    if (*secondsOption) flags.seconds = seconds;
    return std::nullopt;
}

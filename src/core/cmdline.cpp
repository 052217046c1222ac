/*
 * Turns the argument vector into a CommandLine value in a single left-to-right pass, and builds
 * the help text. The pass ends early on help, version or the first error; otherwise each option
 * writes its own field and a repeated one overwrites the earlier value. Numeric values go through
 * small digit-only parsers that write their outputs only on success. Nothing is printed and the
 * process is not ended here: the outcome travels in the action and error fields.
 */
#include "core/cmdline.h"

#include <cstring>

namespace {
// The usage text and the header comment repeat this limit in words, so change them together.
constexpr int kLargestSide = 16384;

// Accepts plain digits only, so a sign, a space or a decimal point fails. Leading zeros pass as
// long as the text stays within five characters: "00640" gives 640.
bool ParseSide(const std::string& text, int& value) {
    // Five digits are enough for 16384 and keep the sum at 99999 or less, so the int below cannot
    // overflow.
    if (text.empty() || text.size() > 5) return false;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > kLargestSide) return false;
    value = v;
    return true;
}

// Starts from a fresh CommandLine, so options accepted before the bad one are dropped along with
// it.
CommandLine Error(std::string text) {
    CommandLine out;
    out.action = CommandLine::Action::Error;
    out.error = std::move(text);
    return out;
}
}  // namespace

bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x. In "1024x768x2" the second part becomes "768x2", which fails the
    // digit check; a missing side leaves an empty part, which fails as well.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    // Locals hold both sides until both are known to be good, so "800x0" leaves the caller's width
    // and height untouched.
    int w = 0, h = 0;
    if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

bool ParseFps(const std::string& text, int& fps) {
    if (text.empty() || text.size() > 4) return false;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Zero is a valid value of its own, while 1 to 19 are refused. The four-character limit above
    // still lets 1001 to 9999 through to this test.
    if (v != 0 && (v < 20 || v > 1000)) return false;
    fps = v;
    return true;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine out;
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty string, which matches no option and ends as an unknown
        // one.
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg == "--help" || arg == "-h") {
            // Returning at once means later arguments are not checked: "--help --bogus" shows
            // help, but "--bogus --help" is an error.
            out.action = CommandLine::Action::Help;
            return out;
        }
        if (arg == "--version") {
            out.action = CommandLine::Action::Version;
            return out;
        }
        if (arg == "--windowed") {
            out.fullScreen = false;
        } else if (arg == "--fullscreen") {
            out.fullScreen = true;
        } else if (arg == "--vsync") {
            out.vsync = true;
        } else if (arg == "--verbose" || arg == "-v") {
            out.verbose = true;
        } else if (arg == "--size" || arg.rfind("--size=", 0) == 0) {
            // The value may be the next argument or follow an equals sign.
            std::string value;
            if (arg == "--size") {
                if (i + 1 >= argc || !argv[i + 1]) return Error("--size needs a value such as 1024x768");
                // Advancing i consumes the value so the loop does not read it as an option.
                // Whatever comes next is taken, so "--size --vsync" reports "--vsync" as a bad
                // size.
                value = argv[++i];
            } else {
                value = arg.substr(std::strlen("--size="));
            }
            if (!ParseSize(value, out.width, out.height))
                return Error("bad size '" + value + "': expected WxH, such as 1024x768");
        } else if (arg == "--fps" || arg.rfind("--fps=", 0) == 0) {
            std::string value;
            if (arg == "--fps") {
                if (i + 1 >= argc || !argv[i + 1]) return Error("--fps needs a value such as 60");
                value = argv[++i];
            } else {
                value = arg.substr(std::strlen("--fps="));
            }
            // Parsed into a plain int first because out.fps is optional: it stays empty unless a
            // rate was given, which keeps "not given" apart from 0.
            int fps = 0;
            if (!ParseFps(value, fps)) return Error("bad frame rate '" + value + "': expected 0 or 20 to 1000");
            out.fps = fps;
        } else if (arg == "--record" || arg == "--replay" || arg.rfind("--record=", 0) == 0 ||
                   arg.rfind("--replay=", 0) == 0) {
            // The branch condition admits only the exact names and their "=" forms, so testing the
            // prefix is enough to tell the two apart.
            const bool record = arg.rfind("--record", 0) == 0;
            const std::string option = record ? "--record" : "--replay";
            std::string value;
            if (arg == option) {
                if (i + 1 >= argc || !argv[i + 1]) return Error(option + " needs a file name");
                value = argv[++i];
            } else {
                // The extra 1 skips the equals sign: "--record=a.rec" is cut at 9, leaving
                // "a.rec".
                value = arg.substr(option.size() + 1);
            }
            // An empty name is refused in both forms, because an empty string in these fields
            // means the option was not given.
            if (value.empty()) return Error(option + " needs a file name");
            (record ? out.recordFile : out.replayFile) = value;
        } else {
            return Error("unknown option '" + arg + "'");
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (!out.recordFile.empty() && !out.replayFile.empty()) return Error("--record and --replay exclude each other");
    return out;
}

std::string UsageText(const char* programName) {
    // A null or empty program name falls back to a fixed one; the name appears in both the usage
    // line and the manual page hint.
    const std::string name = programName && *programName ? programName : "tunnelthump";
    return "Usage: " + name +
           " [OPTION]...\n"
           "Whack moles in the garden and fight them in the arena.\n"
           "\n"
           "      --windowed     play in a window, this run only\n"
           "      --fullscreen   play full screen, this run only\n"
           "      --size WxH     window size for this run only, each side 1 to 16384,\n"
           "                     e.g. 1024x768; the size stored in the options is kept\n"
           "      --vsync        wait for the display's refresh between frames\n"
           "      --fps N        play at N frames a second (20 to 1000; default 60);\n"
           "                     0 draws play as fast as the machine can\n"
           "      --record FILE  record this game (the clock, keys, mouse and window\n"
           "                     events) into FILE and print its final state\n"
           "      --replay FILE  play a recorded game back (in a window unless\n"
           "                     --fullscreen) and print its final state\n"
           "  -v, --verbose      echo the whole log on standard error (otherwise only\n"
           "                     warnings and errors)\n"
           "  -h, --help         show this help and exit\n"
           "      --version      show the version and exit\n"
           "\n"
           "Without --windowed or --fullscreen the game starts as it was last left\n"
           "(Alt+Enter switches; full screen the first time).\n"
           "\n"
           "Keys: the arrows walk and turn, the mouse aims (in the fights it turns and\n"
           "stretches the arm), the left button hits and buys, the right button guards,\n"
           "Space throws a bomb, X leaves a game, P pauses, Escape quits.\n"
           "A game pad plays too: left stick or d-pad the arrows, right stick the\n"
           "mouse's motion, right trigger hits, left trigger guards, A a bomb (Enter in\n"
           "the menus), B leaves a game (Escape in the menus), Start pauses, Back is\n"
           "Escape. In the two-player fight a second pad moves the mole: left stick or\n"
           "d-pad walk, A or right trigger hit, B or left trigger guard.\n"
           "\n"
           "Files: settings and scores in $XDG_DATA_HOME/tunnelthump/gstq.bmp\n"
           "(default ~/.local/share), the log in $XDG_STATE_HOME/tunnelthump/ZOrizoro.wri\n"
           "(default ~/.local/state); a copy run from its own folder keeps both there.\n"
           "\n"
           "Exit status: 0 after a normal end; 1 when the game could not start (the\n"
           "message and the log say why); 2 for a bad command line or an unreadable\n"
           "recording; 3 when a replayed game does not follow its recording.\n"
           "\n"
           "The keys, the environment and more: man 6 " +
           name + "\n";
}

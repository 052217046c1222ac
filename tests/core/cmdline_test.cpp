/*
 * Feeds argument lists to the command line parser and checks the values it returns. The tests go
 * through Parse, which supplies the program name, and share no state. Failures come back as an
 * Error action with a message, so the bad cases check both. The last test checks the help text
 * separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cmdline.h"

namespace {
// Takes the list by value so that it can put the program name in front, where argv[0] belongs. No
// null pointer follows the last argument, so the parser has to stop by the count.
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tunnelthump");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}
}  // namespace

// An option that wasn't given must differ from one that was: fullScreen and fps stay empty, and a
// width and height of 0 mean no size was asked for.
TEST(CommandLineParser, NoArgumentsKeepsEveryStoredChoice) {
    const CommandLine c = Parse({});
    EXPECT_EQ(c.action, CommandLine::Action::Run);
    EXPECT_FALSE(c.fullScreen.has_value());
    EXPECT_EQ(c.width, 0);
    EXPECT_EQ(c.height, 0);
    EXPECT_FALSE(c.vsync);
    EXPECT_FALSE(c.fps.has_value());
}

TEST(CommandLineParser, EveryOption) {
    EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"-h"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"--version"}).action, CommandLine::Action::Version);
    // Help wins even after other options, and stops reading the rest.
    EXPECT_EQ(Parse({"--windowed", "--help", "--bogus"}).action, CommandLine::Action::Help);

    // Compared as optionals, because an empty fullScreen would also look false in a plain test but
    // means something else.
    EXPECT_EQ(Parse({"--windowed"}).fullScreen, std::optional<bool>(false));
    EXPECT_EQ(Parse({"--fullscreen"}).fullScreen, std::optional<bool>(true));
    // When the two contradict each other, the later one wins.
    EXPECT_EQ(Parse({"--fullscreen", "--windowed"}).fullScreen, std::optional<bool>(false));
    EXPECT_TRUE(Parse({"--vsync"}).vsync);
    EXPECT_FALSE(Parse({}).verbose);
    EXPECT_TRUE(Parse({"--verbose"}).verbose);
    EXPECT_TRUE(Parse({"-v", "--windowed"}).verbose);

    const CommandLine sized = Parse({"--windowed", "--size", "640x480", "--vsync"});
    EXPECT_EQ(sized.action, CommandLine::Action::Run);
    EXPECT_EQ(sized.width, 640);
    EXPECT_EQ(sized.height, 480);
    EXPECT_TRUE(sized.vsync);
    // A value may also be joined with an equals sign, and the X between the numbers may be a
    // capital.
    const CommandLine joined = Parse({"--size=1920X1080"});
    EXPECT_EQ(joined.width, 1920);
    EXPECT_EQ(joined.height, 1080);

    // Play's pace: none, the slowest, the fastest.
    EXPECT_EQ(Parse({"--fps", "0"}).fps, std::optional<int>(0));
    EXPECT_EQ(Parse({"--fps=20"}).fps, std::optional<int>(20));
    EXPECT_EQ(Parse({"--fps", "1000", "--windowed"}).fps, std::optional<int>(1000));

    const CommandLine record = Parse({"--record", "game.ttr", "--windowed"});
    EXPECT_EQ(record.action, CommandLine::Action::Run);
    EXPECT_EQ(record.recordFile, "game.ttr");
    EXPECT_TRUE(record.replayFile.empty());
    EXPECT_EQ(record.fullScreen, std::optional<bool>(false));
    const CommandLine replay = Parse({"--replay=dir/game.ttr"});
    EXPECT_EQ(replay.replayFile, "dir/game.ttr");
    EXPECT_TRUE(replay.recordFile.empty());
}

TEST(CommandLineParser, BadValuesAndUnknownOptionsAreErrors) {
    struct Bad {
        std::vector<const char*> args;
        // Looked for as a part of the message, so the rest of the wording can change freely.
        const char* named;  // what the message must mention
    };
    // The numbers sit just outside the limits: 16385 against 16384, and 19 and 1001 against 20 and
    // 1000. 99999999999 doesn't fit in 32 bits and must not wrap to a size that passes. Quotes in
    // the expected text tie the message to the value, even an empty one. An option must match
    // whole, so --recording isn't taken for --record, and --vsync accepts no value.
    const Bad bad[] = {
        {{"--size"}, "--size"},
        {{"--size", "640"}, "640"},
        {{"--size", "640x"}, "640x"},
        {{"--size", "x480"}, "x480"},
        {{"--size", "0x480"}, "0x480"},
        {{"--size", "-640x480"}, "-640x480"},
        {{"--size", "640x480x2"}, "640x480x2"},
        {{"--size", "16385x480"}, "16385x480"},
        {{"--size", "99999999999x1"}, "99999999999x1"},
        {{"--size="}, "''"},
        {{"--fps"}, "--fps needs a value"},
        {{"--fps", "19"}, "'19'"},
        {{"--fps", "1001"}, "'1001'"},
        {{"--fps", "-60"}, "'-60'"},
        {{"--fps", "60fps"}, "'60fps'"},
        {{"--fps="}, "''"},
        {{"--bogus"}, "--bogus"},
        {{"-w"}, "-w"},
        {{"windowed"}, "windowed"},
        {{"--windowed", "--vsync=1"}, "--vsync=1"},
        {{"--record"}, "--record needs a file name"},
        {{"--replay="}, "--replay needs a file name"},
        {{"--record", "a.ttr", "--replay", "b.ttr"}, "exclude each other"},
        {{"--recording", "a.ttr"}, "--recording"},
    };
    for (const Bad& b : bad) {
        const CommandLine c = Parse(b.args);
        SCOPED_TRACE(b.named);
        EXPECT_EQ(c.action, CommandLine::Action::Error);
        EXPECT_NE(c.error.find(b.named), std::string::npos) << c.error;
    }
}

// Besides the options, the list holds the size limit, the exit status, the environment variables
// and the game pad controls. These are exact, case-sensitive pieces of text, so rewording the help
// means changing them here too.
TEST(CommandLineParser, UsageListsEveryOption) {
    const std::string usage = UsageText("tunnelthump");
    for (const char* option :
         {"-h, --help", "--version", "--windowed", "--fullscreen", "--size WxH", "--vsync", "--fps N", "--record FILE",
          "--replay FILE", "-v, --verbose", "16384", "Exit status", "XDG_DATA_HOME", "XDG_STATE_HOME", "game pad",
          "right trigger hits", "second pad moves the mole"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

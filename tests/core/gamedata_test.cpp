/*
 * Checks how the game's settings and high scores travel between memory and a 312-byte binary file,
 * and which stored values count once loaded. A typical test lays out a SettingsBlock, writes its
 * raw bytes, calls LoadGameData to fill the globals Settings and GameInfo, and then asks an
 * accessor or saves again and compares bytes. Several settings sit behind a marker field, so a
 * value counts when its marker holds the expected number. The globals, the data path, the log
 * observer and the fatal-failure switch are shared by the whole process, which is why tests reset
 * them.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/content_errors.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/notice.h"
#include "game/progress.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
// A missing file gives an empty vector, since a stream that failed to open yields no characters.
// Callers therefore check the size or the file's existence before copying a fixed number of bytes
// out of the result.
std::vector<unsigned char> ReadBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content, and with n = 0 still creates an empty file. The parent folder has
// to exist already, because an ofstream does not create folders.
void WriteBytes(const char* path, const void* data, size_t n) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
}

namespace datafile {
// A data file with every older field set, so a test sees any change to them.
SettingsBlock Block() {
    // Fields not assigned here keep the defaults of SettingsBlock. The score 777 and difficulty 2
    // are the values the sound and rumble tests look for after loading, so changing them here
    // means changing those checks too.
    SettingsBlock b;
    b.highScores[1] = 777;
    b.windowWidth = 1024;
    b.windowHeight = 768;
    b.reflectionOn = 0;
    b.reflectionMarker = 1;
    b.helperInvisible = 1;
    b.helperMarker = 1;
    // A non-zero byte in the reserved area, so that a save which cleared that area would show up
    // in the byte-by-byte comparisons.
    b.reserved[0] = 0x5A;
    b.sensitivityMarker = 1;
    b.mouseSensitivity = 1.5f;
    b.difficultyMarker = 1;
    b.difficulty = 2;
    return b;
}
}  // namespace datafile

class GameData : public ::testing::Test {
protected:
    // Settings and GameInfo outlive a single test, so both go back to their defaults here. The
    // data folder is made as well, because a save into a missing folder fails.
    void SetUp() override {
        Settings = SettingsBlock{};
        GameInfo = GameInfoRecord{};
        fs::create_directory("data");
    }
    // Constructed before SetUp runs and destroyed after the test body, so it covers the relative
    // paths used in both.
    fixtures::WorkDir dir_;
};
}  // namespace

// With no file to read, loading leaves the defaults alone. Start-up completion then finds the
// sensitivity and difficulty markers unset, fills in 1.0 and 1, sets both markers and writes the
// file.
TEST_F(GameData, NoFileKeepsInitialValuesAndFirstStartWritesTwice) {
    LoadGameData(GameInfo.highScores);
    EXPECT_EQ(GameInfo.highScores[1], 0);
    EXPECT_EQ(Settings.reflectionOn, 1);
    EXPECT_EQ(Settings.helperMarker, 32);  // helper visible without a file

    CompleteStartupSettings(GameInfo.highScores);
    const auto bytes = ReadBytes(kGameDataPath);
    // Stops the test on a wrong size, since the memcpy below would otherwise read past the end of
    // the buffer.
    ASSERT_EQ(bytes.size(), 312u);
    SettingsBlock stored;
    std::memcpy(&stored, bytes.data(), 312);
    EXPECT_EQ(stored.sensitivityMarker, 1);
    EXPECT_FLOAT_EQ(stored.mouseSensitivity, 1.0f);
    EXPECT_EQ(stored.difficultyMarker, 1);
    EXPECT_EQ(stored.difficulty, 1);
    EXPECT_EQ(stored.helperMarker, 32);
}

TEST_F(GameData, ShortFileFillsOnlyItsOwnLength) {
    // Six four-byte scores make a 24-byte file. The second one, 120, lands in highScores[1], while
    // the window size, the helper marker and the sensitivity marker lie beyond byte 23 and keep
    // what SetUp gave them.
    const int32_t scores[6] = {9, 120, 340, 5, 6, 7};
    WriteBytes(kGameDataPath, scores, sizeof scores);
    LoadGameData(GameInfo.highScores);
    EXPECT_EQ(GameInfo.highScores[1], 120);
    EXPECT_EQ(GameInfo.highScores[2], 340);
    EXPECT_EQ(Settings.windowWidth, 0);
    EXPECT_EQ(Settings.helperMarker, 32);
    EXPECT_EQ(Settings.sensitivityMarker, 0);
}

// A load followed by a save must carry through bytes it does not understand and values it would
// not use. Difficulty 7 is the example: it stays 7 in the file while EffectiveDifficulty answers
// 1.
TEST_F(GameData, RoundTripKeepsReservedBytesAndOutOfRangeValues) {
    SettingsBlock block;
    block.windowWidth = 1280;
    block.windowHeight = 1024;
    // The first and the last of the bytes that were once all reserved.
    auto* raw = reinterpret_cast<unsigned char*>(&block);
    raw[48] = 0xAB;
    // Byte 295 is also the last byte of the sound fields, which the sound tests place at 280 to
    // 295.
    raw[295] = 0xCD;
    block.difficulty = 7;
    block.difficultyMarker = 1;
    block.sensitivityMarker = 1;
    // Has to lie within 0.3 to 2.0; otherwise start-up completion would replace it with 1.0 and
    // the round trip would not hold.
    block.mouseSensitivity = 0.35f;
    WriteBytes(kGameDataPath, &block, sizeof block);

    LoadGameData(GameInfo.highScores);
    CompleteStartupSettings(GameInfo.highScores);  // markers set: must not rewrite values
    // The save takes scores from its argument and copies them into the block, so a change made in
    // GameInfo after loading reaches the file.
    GameInfo.highScores[3] = 4242;
    SaveGameData(GameInfo.highScores);

    const auto bytes = ReadBytes(kGameDataPath);
    ASSERT_EQ(bytes.size(), 312u);
    SettingsBlock stored;
    std::memcpy(&stored, bytes.data(), 312);
    EXPECT_EQ(stored.highScores[3], 4242);
    EXPECT_EQ(stored.windowWidth, 1280);
    EXPECT_EQ(bytes[48], 0xAB);
    EXPECT_EQ(bytes[295], 0xCD);
    EXPECT_EQ(stored.difficulty, 7);  // kept as read
    EXPECT_FLOAT_EQ(stored.mouseSensitivity, 0.35f);
    EXPECT_EQ(EffectiveDifficulty(), 1);  // but used as Medium
}

// Without the exact marker the stored numbers are ignored and the defaults apply. Behind it each
// field is judged alone: a volume outside 0 to 100 becomes 100 while hum and mute are still used,
// any hum value but 0 means on (7 gives true), and mute needs exactly 1 (2 gives false).
TEST_F(GameData, SoundSettingsCountOnlyBehindTheirMarker) {
    struct Case {
        const char* name;
        int32_t marker, volume, hum, muted;
        SoundSettings expected;
    };
    const SoundSettings defaults;  // full volume, hum on, not muted
    const Case cases[] = {
        {"a file from before the sound settings", 0, 0, 0, 0, defaults},
        {"values without the marker", 0, 30, 0, 1, defaults},
        {"another marker value", 1, 30, 0, 1, defaults},
        {"marker with values", kSoundSettingsMarker, 30, 0, 1, {30, false, true}},
        {"marker, silent and not muted", kSoundSettingsMarker, 0, 1, 0, {0, true, false}},
        {"marker, volume above range", kSoundSettingsMarker, 101, 1, 0, {100, true, false}},
        {"marker, volume below range", kSoundSettingsMarker, -5, 0, 0, {100, false, false}},
        {"marker, odd hum and mute values", kSoundSettingsMarker, 70, 7, 2, {70, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsBlock block = datafile::Block();
        // The four values go in by byte offset rather than by field name, which pins their place
        // in the file: marker at 280, volume at 284, hum at 288 and mute at 292. Moving a field in
        // SettingsBlock would break reading of existing files and fails here.
        std::memcpy(reinterpret_cast<unsigned char*>(&block) + 280, &c.marker, 4);
        std::memcpy(reinterpret_cast<unsigned char*>(&block) + 284, &c.volume, 4);
        std::memcpy(reinterpret_cast<unsigned char*>(&block) + 288, &c.hum, 4);
        std::memcpy(reinterpret_cast<unsigned char*>(&block) + 292, &c.muted, 4);
        WriteBytes(kGameDataPath, &block, sizeof block);
        // Cleared for each case, so that a load which filled nothing cannot pass on the values of
        // the case before.
        Settings = SettingsBlock{};
        LoadGameData(GameInfo.highScores);
        const SoundSettings got = StoredSoundSettings();
        EXPECT_EQ(got.volume, c.expected.volume);
        EXPECT_EQ(got.humOn, c.expected.humOn);
        EXPECT_EQ(got.muted, c.expected.muted);
        // Reading never changes what the other fields mean.
        EXPECT_EQ(Settings.difficulty, 2);
        EXPECT_EQ(GameInfo.highScores[1], 777);
    }
}

// The stored flag means off, so a zero leaves rumble on. It takes both the right marker and
// exactly 1 to switch rumble off; 7 behind the marker still counts as on.
TEST_F(GameData, RumbleIsOffOnlyBehindItsMarkerAndItsStoreTouchesOnlyItsBytes) {
    struct Case {
        const char* name;
        int32_t marker, off;
        bool on;
    };
    const Case cases[] = {
        {"a file from before the setting", 0, 0, true},
        {"off without the marker", 0, 1, true},
        {"another marker value", kSoundSettingsMarker, 1, true},
        {"marker, off", kRumbleSettingMarker, 1, false},
        {"marker, on", kRumbleSettingMarker, 0, true},
        {"marker, odd value", kRumbleSettingMarker, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsBlock block = datafile::Block();
        // The marker belongs at byte 264 and the flag at 268, the eight bytes that the comparison
        // further down leaves out.
        std::memcpy(reinterpret_cast<unsigned char*>(&block) + 264, &c.marker, 4);
        std::memcpy(reinterpret_cast<unsigned char*>(&block) + 268, &c.off, 4);
        WriteBytes(kGameDataPath, &block, sizeof block);
        Settings = SettingsBlock{};
        LoadGameData(GameInfo.highScores);
        EXPECT_EQ(RumbleOn(), c.on);
        EXPECT_EQ(Settings.difficulty, 2);  // the other fields keep their meaning
    }

    SettingsBlock block = datafile::Block();
    WriteBytes(kGameDataPath, &block, sizeof block);
    // Loading first brings Settings and GameInfo.highScores in line with the file. Without it the
    // save would write default values and nearly every set field would differ.
    LoadGameData(GameInfo.highScores);
    const auto before = ReadBytes(kGameDataPath);
    StoreRumbleOn(false);
    SaveGameData(GameInfo.highScores);
    const auto after = ReadBytes(kGameDataPath);
    ASSERT_EQ(after.size(), 312u);
    for (size_t i = 0; i < after.size(); ++i) {
        if (i >= 264 && i < 272) continue;  // the rumble fields
        EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
    // Memory is wiped before the reload, so the false below can come from nowhere but the file.
    Settings = SettingsBlock{};
    LoadGameData(GameInfo.highScores);
    EXPECT_FALSE(RumbleOn());
}

// Stores values that all differ from the defaults (40, hum off, muted), so the reload cannot pass
// by falling back. Only the 16 bytes from 280 to 295 may differ between the two snapshots.
TEST_F(GameData, SoundSettingsRoundTripBehindTheMarkerAndLeaveEveryOtherByte) {
    SettingsBlock block = datafile::Block();
    WriteBytes(kGameDataPath, &block, sizeof block);
    LoadGameData(GameInfo.highScores);
    const auto before = ReadBytes(kGameDataPath);

    StoreSoundSettings({40, false, true});
    SaveGameData(GameInfo.highScores);
    const auto after = ReadBytes(kGameDataPath);
    ASSERT_EQ(after.size(), 312u);
    for (size_t i = 0; i < after.size(); ++i) {
        if (i >= 280 && i < 296) continue;  // the sound fields
        EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
    // Storing has to write the marker along with the values; without it the next load would treat
    // them as absent and give the defaults.
    int32_t marker = 0;
    std::memcpy(&marker, after.data() + 280, 4);
    EXPECT_EQ(marker, kSoundSettingsMarker);

    Settings = SettingsBlock{};
    LoadGameData(GameInfo.highScores);
    const SoundSettings got = StoredSoundSettings();
    EXPECT_EQ(got.volume, 40);
    EXPECT_FALSE(got.humOn);
    EXPECT_TRUE(got.muted);
}

// Full screen or a window: a file without the marker (every file written
// before it) keeps the start-up default; the stored choice survives a save
// and a load and changes no other byte.
TEST_F(GameData, DisplayChoiceCountsOnlyBehindItsMarker) {
    // The fallback is the start-up default handed to StoredFullScreen. In the two plain marker
    // cases it is the opposite of the stored choice, which shows that the stored one wins.
    struct Case {
        const char* name;
        int32_t marker, value;
        bool fallback, expected;
    };
    const Case cases[] = {
        {"old file, full screen default", 0, 0, true, true},
        {"old file, a window by default", 0, 1, false, false},
        {"marker, a window", kDisplaySettingsMarker, 0, true, false},
        {"marker, full screen", kDisplaySettingsMarker, 1, false, true},
        {"marker, value out of range", kDisplaySettingsMarker, 7, true, true},
        {"another marker", kSoundSettingsMarker, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fields are set straight in the global, since StoredFullScreen reads Settings and
        // needs no file.
        Settings.displayMarker = c.marker;
        Settings.fullScreenOn = c.value;
        EXPECT_EQ(StoredFullScreen(c.fallback), c.expected);
    }

    SettingsBlock block = datafile::Block();
    WriteBytes(kGameDataPath, &block, sizeof block);
    LoadGameData(GameInfo.highScores);
    const auto before = ReadBytes(kGameDataPath);
    StoreFullScreen(false);
    SaveGameData(GameInfo.highScores);
    const auto after = ReadBytes(kGameDataPath);
    ASSERT_EQ(after.size(), 312u);
    for (size_t i = 0; i < after.size(); ++i) {
        if (i >= 272 && i < 280) continue;  // the display fields
        EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
    Settings = SettingsBlock{};
    LoadGameData(GameInfo.highScores);
    // Asked with a full screen fallback, so the answer false proves that the stored window choice
    // was found.
    EXPECT_FALSE(StoredFullScreen(true));
}

// Difficulties 0 to 2 are used as they are and any other tested value, below or above, becomes 1.
// A sensitivity that is not a number becomes 1.0.
TEST_F(GameData, EffectiveValues) {
    struct Case {
        int difficulty;
        int expected;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 1}, Case{-1, 1}, Case{7, 1}}) {
        Settings.difficulty = c.difficulty;
        EXPECT_EQ(EffectiveDifficulty(), c.expected) << c.difficulty;
    }
    Settings.mouseSensitivity = 0.35f;
    EXPECT_FLOAT_EQ(EffectiveMouseSensitivity(), 0.35f);
    Settings.mouseSensitivity = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(EffectiveMouseSensitivity(), 1.0f);
}

TEST_F(GameData, NonFiniteSensitivityCountsAsNotSet) {
    Settings.sensitivityMarker = 1;
    Settings.mouseSensitivity = std::numeric_limits<float>::infinity();
    // Marks the difficulty as set already, so that the infinite sensitivity is the one reason left
    // for start-up completion to write a file.
    Settings.difficultyMarker = 1;
    CompleteStartupSettings(GameInfo.highScores);
    EXPECT_FLOAT_EQ(Settings.mouseSensitivity, 1.0f);
    EXPECT_EQ(ReadBytes(kGameDataPath).size(), 312u);
}

// The accepted range is 0.3 to 2.0 with both ends included: 0.3 and 2.0 are kept, while 0.29 and
// 2.01 become 1.0. A set marker does not protect a value outside it.
TEST_F(GameData, SensitivityOutsideTheOptionsRangeCountsAsNotSet) {
    struct Case {
        float stored;
        float used;  // and, when it differs from `stored`, written back at start-up
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case c : {Case{1e30f, 1.0f}, Case{3e38f, 1.0f}, Case{-5.0f, 1.0f}, Case{0.0f, 1.0f}, Case{0.29f, 1.0f},
                         Case{2.01f, 1.0f}, Case{nan, 1.0f}, Case{-inf, 1.0f}, Case{0.3f, 0.3f}, Case{2.0f, 2.0f},
                         Case{0.35f, 0.35f}}) {
        SCOPED_TRACE(c.stored);
        // Any file from the case before goes away, because the existence of the file is how this
        // test tells whether start-up completion wrote one.
        fs::remove(kGameDataPath);
        Settings = SettingsBlock{};
        Settings.sensitivityMarker = 1;
        Settings.mouseSensitivity = c.stored;
        Settings.difficultyMarker = 1;
        EXPECT_FLOAT_EQ(EffectiveMouseSensitivity(), c.used);
        CompleteStartupSettings(GameInfo.highScores);
        EXPECT_FLOAT_EQ(Settings.mouseSensitivity, c.used);
        // NaN equals nothing, itself included, so the NaN case counts as rewritten as well.
        const bool rewritten = !(c.stored == c.used);
        ASSERT_EQ(fs::exists(kGameDataPath), rewritten);
        if (rewritten) {
            SettingsBlock stored;
            // The vector returned by ReadBytes lives until the end of this statement, long enough
            // for the copy. The existence check above must come first, as a missing file would
            // give an empty buffer.
            std::memcpy(&stored, ReadBytes(kGameDataPath).data(), sizeof stored);
            EXPECT_EQ(stored.sensitivityMarker, 1);
            EXPECT_FLOAT_EQ(stored.mouseSensitivity, 1.0f);
        }
    }
}

// Saving goes by way of a temporary next to the data file, and something left under that name must
// not block the next save. The replaced file also has to keep the permissions the old one had.
TEST_F(GameData, SaveKeepsTheModeSyncsAndClearsAStaleTemporary) {
    const std::string temp = std::string(kGameDataPath) + ".tmp";
    struct Case {
        const char* name;
        bool staleFolder;  // a folder (with a file in it) rather than a file
    };
    for (const Case c : {Case{"stale temporary file", false}, Case{"stale temporary folder", true}}) {
        SCOPED_TRACE(c.name);
        SaveGameData(GameInfo.highScores);
        fs::permissions(kGameDataPath, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        if (c.staleFolder) {
            // Makes the temporary a folder that is not empty, which a plain single-entry remove
            // would refuse to delete.
            fs::create_directories(temp + "/inner");
        } else {
            // 15 is the length of the text without its closing zero byte.
            WriteBytes(temp.c_str(), "left by a crash", 15);
        }
        GameInfo.highScores[2] = 99;
        int error = 0;
        // Called directly rather than through SaveGameData, so that the test sees the result and
        // the errno value.
        ASSERT_TRUE(WriteGameDataFile(Settings, kGameDataPath, &error)) << std::strerror(error);
        EXPECT_FALSE(fs::exists(temp));
        // The mask keeps the nine read, write and execute bits and drops special ones such as
        // set-group-ID.
        EXPECT_EQ(fs::status(kGameDataPath).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(ReadBytes(kGameDataPath).size(), 312u);
    }
}

// On POSIX systems, renaming over a file needs write permission on its folder, not on the file, so
// a read-only target is not refused by a rename alone. The write must report EACCES, leave bytes
// and mode untouched and leave no temporary behind.
TEST_F(GameData, ReadOnlyFileIsTheUnwritableCase) {
    const int32_t scores[6] = {0, 4242, 0, 0, 0, 0};
    WriteBytes(kGameDataPath, scores, sizeof scores);
    fs::permissions(kGameDataPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = ReadBytes(kGameDataPath);
    int error = 0;
    EXPECT_FALSE(WriteGameDataFile(Settings, kGameDataPath, &error));
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(ReadBytes(kGameDataPath), before) << "a read-only file is left as it is";
    EXPECT_EQ(fs::status(kGameDataPath).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(fs::exists(std::string(kGameDataPath) + ".tmp"));
    fs::permissions(kGameDataPath, fs::perms::owner_write, fs::perm_options::add);
}

// An empty file counts as existing; the size plays no part.
TEST_F(GameData, FileExists) {
    EXPECT_FALSE(FileExists("mhlp.3dh"));
    WriteBytes("mhlp.3dh", "", 0);
    EXPECT_TRUE(FileExists("mhlp.3dh"));
}

using GameDataDeathTest = GameData;

// During start-up a failed save ends the process with code 1, after sending the message to
// standard error and then to the message shower. Googletest runs suites whose name ends in
// DeathTest ahead of the others.
TEST_F(GameDataDeathTest, FirstWriteFailingExitsNamingThePathAndTheReason) {
    // In this style the child process starts the test program afresh and runs this test again up
    // to the EXPECT_EXIT, so the setup lines before it take effect in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message box's stand-in: the same text on standard error.
    SetFatalMessageShower([](const std::string& text) { std::fprintf(stderr, "BOX[%s]\n", text.c_str()); });
    // Undoes what SetUp made, so that opening the file fails with "No such file or directory".
    fs::remove_all("data");
    SetSaveFailureIsFatal(true);
    EXPECT_EXIT(SaveGameData(GameInfo.highScores), ::testing::ExitedWithCode(1),
                "Can't open data/gstq\\.bmp file for output: No such file or directory\n"
                "BOX\\[Can't open data/gstq\\.bmp file for output: No such file or directory");
    // A read-only file fails the same way at start-up.
    fs::create_directory("data");
    WriteBytes(kGameDataPath, "", 0);
    fs::permissions(kGameDataPath, fs::perms::owner_read);
    SetSaveFailureIsFatal(true);
    EXPECT_EXIT(SaveGameData(GameInfo.highScores), ::testing::ExitedWithCode(1),
                "Can't open data/gstq\\.bmp file for output: Permission denied");
    // Both settings are process-wide. Left in place, they would let a failed save in a later test
    // end the whole run.
    SetFatalMessageShower(nullptr);
    SetSaveFailureIsFatal(false);
}

// Once a save has succeeded, failures no longer end the program. Each one is logged, the player
// sees a single notice, the old file stays whole and the new score stays in memory.
TEST_F(GameData, LaterFailureIsLoggedShownOnceAndKeepsOldFileAndMemory) {
    std::vector<std::string> lines;
    SetLogObserver([&](const std::string& line) { lines.push_back(line); });
    SetDebugOutputEnabled(false);
    // The notice appears once per run, so an earlier test that triggered it would otherwise use it
    // up.
    ResetScreenNotice();
    // Fatal mode holds until the first save that works, which is the next one. If it did not end
    // there, the two failing saves below would exit the test program.
    SetSaveFailureIsFatal(true);
    GameInfo.highScores[1] = 777;
    SaveGameData(GameInfo.highScores);  // the start-up write succeeds
    // A file made read-only after start-up cannot be replaced.
    fs::permissions(kGameDataPath, fs::perms::owner_read);
    GameInfo.highScores[1] = 5;
    SaveGameData(GameInfo.highScores);
    SaveGameData(GameInfo.highScores);
    // The observer holds a reference to the local vector, so it has to be removed before this
    // function returns.
    SetLogObserver(nullptr);
    SetDebugOutputEnabled(true);

    const auto bytes = ReadBytes(kGameDataPath);
    ASSERT_EQ(bytes.size(), 312u);
    int32_t score1;
    // Offset 4 is highScores[1], the second four-byte score. The file still has 777 from the first
    // save, while memory has moved on to 5.
    std::memcpy(&score1, bytes.data() + 4, 4);
    EXPECT_EQ(score1, 777);
    EXPECT_EQ(Settings.highScores[1], 5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Can't save data/gstq.bmp: Permission denied\n");
    // Shown from the first frame that asks, for a few seconds, then gone.
    EXPECT_EQ(ScreenNoticeAt(1000), "Settings not saved: data/gstq.bmp: Permission denied");
    // The clock starts when the notice is first asked for, at 1000 here, not when the save failed.
    // The end is inclusive: still shown after exactly kNoticeShowMs, gone one millisecond later.
    EXPECT_EQ(ScreenNoticeAt(1000 + kNoticeShowMs), "Settings not saved: data/gstq.bmp: Permission denied");
    EXPECT_EQ(ScreenNoticeAt(1001 + kNoticeShowMs), "");
    SaveGameData(GameInfo.highScores);
    EXPECT_EQ(ScreenNoticeAt(2000 + kNoticeShowMs), "") << "shown once per run";
}

// A changed path has to serve both saving and loading, with nothing written to the usual place.
TEST_F(GameData, ElsewherePathIsReadAndWritten) {
    fs::create_directories("xdg/tunnelthump");
    SetGameDataPath("xdg/tunnelthump/gstq.bmp");
    GameInfo.highScores[2] = 4321;
    SaveGameData(GameInfo.highScores);
    // Forgets the score in memory, so that 4321 has to come back from the file.
    GameInfo = GameInfoRecord{};
    LoadGameData(GameInfo.highScores);
    // The path is process-wide, so it goes back before the checks and before any other test runs.
    SetGameDataPath(kGameDataPath);
    EXPECT_EQ(GameInfo.highScores[2], 4321);
    EXPECT_EQ(ReadBytes("xdg/tunnelthump/gstq.bmp").size(), 312u);
    EXPECT_FALSE(fs::exists(kGameDataPath));
}

// The readers parse numbers on a fast path of their own; every value must
// come out exactly as the C library's strtof reads it, whatever the spelling.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "assets/model.h"
#include "core/log.h"

namespace {

// Starts with 33 hand-picked spellings and adds 4000 random ones, 4033 in all. The generator has a
// fixed seed, so a failing word turns up again on the next run with the same library.
std::vector<std::string> Spellings() {
    std::vector<std::string> v = {
        "0",
        "-0",
        "0.0",
        "-0.000",
        "1",
        "-1",
        "1.",
        ".5",
        "-.5",
        "+2.25",
        "0.1",
        "0.2",
        "0.3",
        "0.7",
        "0.905",
        "0.73",
        "-4.55",
        "1.25",
        "3.14159",
        "2.718281828459045",
        "16777216",
        "16777217",
        "123456789",
        "0.000001",
        "1e3",
        "-2.5E-2",
        "1.17549435e-38",
        "3.4e38",
        "0.1234567890123",
        "99999.99999",
        "7.0000001",
        "00012.50",
        "1.000000000000000000001",
    };
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> any(-50.0, 50.0);
    char buf[64];
    for (int i = 0; i < 4000; ++i) {
        // Gives 0 to 8 decimals, so some words are bare integers with no point. It is drawn in its
        // own statement, ahead of the value, which keeps the order of the two draws fixed.
        const int decimals = static_cast<int>(rng() % 9);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, any(rng));
        v.emplace_back(buf);
    }
    return v;
}

}  // namespace

TEST(NumberParsing, VerticesNormalsAndTexcoordsMatchStrtof) {
    // A writable array, because mkdtemp replaces the six X's in place.
    char pattern[] = "/tmp/tt_numbers_XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    const std::string path = (dir / "n.obj").string();
    const std::vector<std::string> words = Spellings();
    {
        // The enclosing block closes the stream, so the whole file is on disk before the reader
        // opens it.
        std::ofstream out(path);
        // Takes words three at a time and drops an incomplete last group: 4033 words give 1344
        // groups and leave one word unused.
        for (size_t i = 0; i + 2 < words.size(); i += 3) {
            out << "v " << words[i] << ' ' << words[i + 1] << ' ' << words[i + 2] << "\n";
            // The words are rotated from one record kind to the next, so the first word of a group
            // is read as the first number of "v" and the second of "vn".
            out << "vn " << words[i + 2] << ' ' << words[i] << ' ' << words[i + 1] << "\n";
            out << "vt " << words[i + 1] << ' ' << words[i + 2] << "\n";
        }
    }
    SetDebugOutputEnabled(false);
    Model* model = ReadModelVertices(path.c_str());
    SetDebugOutputEnabled(true);
    ASSERT_NE(model, nullptr);
    const size_t lines = words.size() / 3;
    // One more entry than was written, because entry 0 is already there. These checks must come
    // before the loop, which indexes the arrays without testing bounds.
    ASSERT_GE(model->vertices.size(), 3 * (lines + 1));
    ASSERT_GE(model->normals.size(), 3 * (lines + 1));
    ASSERT_GE(model->texcoords.size(), 2 * (lines + 1));
    // Counts every difference, while only the first ten are printed; the increment runs only when
    // the bytes differ.
    int mismatches = 0;
    for (size_t i = 0; i < lines; ++i) {
        const float x = std::strtof(words[3 * i].c_str(), nullptr);
        const float y = std::strtof(words[3 * i + 1].c_str(), nullptr);
        const float z = std::strtof(words[3 * i + 2].c_str(), nullptr);
        const size_t e = i + 1;  // entry 0 is the zero entry
        const float got[] = {model->vertices[3 * e],  model->vertices[3 * e + 1], model->vertices[3 * e + 2],
                             model->normals[3 * e],   model->normals[3 * e + 1],  model->normals[3 * e + 2],
                             model->texcoords[2 * e], model->texcoords[2 * e + 1]};
        // Follows the rotation used when writing: "v" is x y z, "vn" is z x y and "vt" is y z.
        const float want[] = {x, y, z, z, x, y, y, z};
        for (int k = 0; k < 8; ++k) {
            // Bit-exact, including the sign of zero.
            if (std::memcmp(&got[k], &want[k], sizeof(float)) != 0 && mismatches++ < 10)
                ADD_FAILURE() << "line " << i << " value " << k << ": read " << got[k] << ", strtof " << want[k];
        }
    }
    EXPECT_EQ(mismatches, 0);
    FreeModel(model);
    std::filesystem::remove_all(dir);
}

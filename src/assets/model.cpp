#include "assets/model.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/content_errors.h"

namespace {

constexpr size_t kMaxTextFile = 512u * 1024u * 1024u;

// Blanks between words: space, tab, carriage return, form feed, vertical
// tab. A table, as every character of every file is tested.
constexpr std::array<bool, 256> kBlank = [] {
    std::array<bool, 256> t{};
    for (const unsigned char c : {' ', '\t', '\r', '\f', '\v'}) t[c] = true;
    return t;
}();

bool IsBlank(char c) { return kBlank[static_cast<unsigned char>(c)]; }

// Growable storage for whole files, kept between reads: start-up reads a
// few hundred files of similar size, and fresh buffers for each cost page
// faults and copies.
class FileBuffer {
public:
    char* Data() { return data_.get(); }
    size_t Capacity() const { return capacity_; }
    // Keeps the first `used` bytes.
    void Grow(size_t atLeast, size_t used) {
        if (atLeast <= capacity_) return;
        const size_t size = std::max(atLeast, capacity_ * 2);
        std::unique_ptr<char[]> bigger(new char[size]);  // no zero-fill
        if (used > 0) std::memcpy(bigger.get(), data_.get(), used);
        data_ = std::move(bigger);
        capacity_ = size;
    }
    // Gives back storage far beyond what the game's files need, so one huge
    // file does not stay resident.
    void TrimIfHuge() {
        if (capacity_ <= kKeptCapacity) return;
        data_.reset();
        capacity_ = 0;
    }

private:
    static constexpr size_t kKeptCapacity = 16u * 1024u * 1024u;
    std::unique_ptr<char[]> data_;
    size_t capacity_ = 0;
};

// One buffer for model files and one for material libraries, which are
// read while a model's buffer is in use.
FileBuffer& ModelFileBuffer() {
    static FileBuffer buffer;
    return buffer;
}
FileBuffer& LibraryFileBuffer() {
    static FileBuffer buffer;
    return buffer;
}

// A text file in memory, walked line by line. Every record is cut to the
// reader's limits so no word or rest of line exceeds them.
class TextLines {
public:
    // Lines of a file loaded into `buffer`.
    explicit TextLines(FileBuffer& buffer) : buffer_(&buffer) {}
    // Lines of text held by the caller.
    explicit TextLines(std::string_view text) : text_(text.data()), size_(text.size()) {}
    ~TextLines() {
        if (buffer_ != nullptr) buffer_->TrimIfHuge();
    }
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;

    // False when the file cannot be opened or is larger than the limit; a
    // file that opens but cannot be read (a folder) reads as empty.
    bool Load(const char* path) {
        std::FILE* f = std::fopen(path, "rb");
        if (f == nullptr) return false;
        struct stat info {};
        size_t expected = 0;
        if (fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            expected = static_cast<size_t>(info.st_size);
        }
        // One byte more than expected, so the end of file shows in one read.
        buffer_->Grow(std::min(expected, kMaxTextFile) + 1, 0);
        size_ = 0;
        bool ok = true;
        for (;;) {
            if (size_ == buffer_->Capacity()) {
                if (size_ >= kMaxTextFile + 1) break;
                buffer_->Grow(std::min(size_ * 2, kMaxTextFile + 1), size_);
            }
            const size_t got = std::fread(buffer_->Data() + size_, 1, buffer_->Capacity() - size_, f);
            if (got == 0) break;
            size_ += got;
        }
        if (size_ > kMaxTextFile) ok = false;
        std::fclose(f);
        text_ = buffer_->Data();
        if (!ok) errno = EFBIG;  // so the failure message gives the right reason
        return ok;
    }
    std::string_view Text() const { return {text_, size_}; }
    void Rewind() { pos_ = 0; }
    // Next line that has a keyword; false at the end.
    bool Next(std::string_view& keyword, std::string_view& rest) {
        const char* text = text_;
        while (pos_ < size_) {
            const char* start = text + pos_;
            const void* nl = std::memchr(start, '\n', size_ - pos_);
            const size_t end = nl != nullptr ? static_cast<size_t>(static_cast<const char*>(nl) - text) : size_;
            std::string_view line(start, end - pos_);
            pos_ = end + 1;
            size_t i = 0;
            while (i < line.size() && IsBlank(line[i])) ++i;
            if (i == line.size()) continue;
            size_t k = i;
            while (k < line.size() && !IsBlank(line[k])) ++k;
            // i < k <= line.size(): no bounds checks needed.
            keyword = std::string_view(line.data() + i, std::min(k - i, kMaxModelWord));
            while (k < line.size() && IsBlank(line[k])) ++k;
            rest = std::string_view(line.data() + k, std::min(line.size() - k, kMaxModelWord));
            return true;
        }
        return false;
    }

private:
    FileBuffer* buffer_ = nullptr;
    const char* text_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
};

// A group line's name: its first word, up to any NUL byte (the group calls
// take names as C strings).
std::string_view GroupName(std::string_view rest) {
    size_t k = 0;
    while (k < rest.size() && !IsBlank(rest[k]) && rest[k] != '\0') ++k;
    return rest.substr(0, k);
}

// A new group at the head of the model's list (the caller knows the name is
// not taken).
ModelGroup* PrependGroup(Model* model, const char* name) {
    auto group = std::make_unique<ModelGroup>();
    group->name = name;
    group->next = model->groups;
    model->groups = group.get();
    model->groupStore.push_back(std::move(group));
    ++model->groupCount;
    return model->groups;
}

std::string FirstWord(std::string_view rest) {
    size_t k = 0;
    while (k < rest.size() && !IsBlank(rest[k])) ++k;
    return std::string(rest.substr(0, k));
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Plain decimals ([+-]digits[.digits]) whose digits fit 24 bits with at
// most ten after the point: both the digits and the power of ten are exact
// floats, so one correctly rounded division gives exactly what strtof
// gives. Anything else (exponents, hex, inf, nan, long numbers) returns
// false and is left to strtof.
bool ParsePlainDecimal(const char* p, const char** end, float* out) {
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    while (IsSpace(*p)) ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    uint32_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    constexpr uint32_t kExactLimit = 1u << 24;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        mantissa = mantissa * 10 + static_cast<uint32_t>(*p - '0');
        if (mantissa > kExactLimit) return false;
    }
    if (*p == '.') {
        ++p;
        for (; *p >= '0' && *p <= '9'; ++p, ++digits, ++fraction) {
            mantissa = mantissa * 10 + static_cast<uint32_t>(*p - '0');
            if (mantissa > kExactLimit || fraction >= 10) return false;
        }
    }
    if (digits == 0 || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X') return false;
    float v = static_cast<float>(mantissa);
    if (fraction > 0) v /= kPowers[fraction];
    *out = negative ? -v : v;
    *end = p;
    return true;
}

// Up to n floats from the text; missing ones stay 0.
void ParseFloats(std::string_view rest, float* out, int n) {
    char buf[kMaxModelWord + 1];
    const size_t len = std::min(rest.size(), kMaxModelWord);
    std::memcpy(buf, rest.data(), len);
    buf[len] = '\0';
    const char* p = buf;
    for (int i = 0; i < n; ++i) {
        const char* next = nullptr;
        float v = 0.0f;
        if (!ParsePlainDecimal(p, &next, &v)) {
            char* end = nullptr;
            v = std::strtof(p, &end);
            if (end == p) break;
            next = end;
        }
        out[i] = std::isfinite(v) ? v : 0.0f;
        p = next;
    }
}

// The blank-separated words of a rest of line (at most 127 characters, so
// at most 64 words).
constexpr size_t kMaxCorners = kMaxModelWord / 2 + 1;
using CornerWords = std::array<std::string_view, kMaxCorners>;

size_t SplitCorners(std::string_view rest, CornerWords& words) {
    size_t count = 0;
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && IsBlank(rest[i])) ++i;
        size_t k = i;
        while (k < rest.size() && !IsBlank(rest[k])) ++k;
        if (k > i && count < words.size()) words[count++] = rest.substr(i, k - i);
        i = k;
    }
    return count;
}

size_t CountCorners(std::string_view rest) {
    size_t count = 0;
    bool inWord = false;
    for (const char c : rest) {
        const bool blank = IsBlank(c);
        if (!blank && !inWord) ++count;
        inWord = !blank;
    }
    return count;
}

// A model or material file the game cannot use ends it: the reader's own
// message on its stream, then the file and the reason in the log, on
// standard error and in a message box.
[[noreturn]] void ModelFileFatal(const ModelReadFailure& failure) {
    std::FILE* stream = failure.onStandardOutput ? stdout : stderr;
    std::fputs(failure.message.c_str(), stream);
    std::fflush(stream);
    FatalContentError(failure.path, failure.reason);
}

// Fills `failure` with the reader's message (naming `path` with %s) and returns null.
Model* Failed(ModelReadFailure& failure, const char* message, const std::string& path, std::string reason,
              bool onStandardOutput = false) {
    char text[1024];
    std::snprintf(text, sizeof text, message, path.c_str());
    failure.message = text;
    failure.path = path;
    failure.reason = std::move(reason);
    failure.onStandardOutput = onStandardOutput;
    return nullptr;
}

enum class CornerForm { VertexNormal, VertexTextureNormal, VertexTexture, Vertex };

struct Corner {
    int32_t v = 0, t = 0, n = 0;
};

// A corner made only of digits and slashes, every number at most nine
// digits: scanned here the way sscanf would with the patterns below
// ("%d" numbers, literal slashes). Up to three numbers and the count of
// conversions before the first mismatch; false means "not this simple".
struct SimpleScan {
    int32_t value[3] = {0, 0, 0};
    int count = 0;
};

bool ScanSimple(std::string_view text, const char* pattern, SimpleScan& scan) {
    for (const char c : text) {
        if (c != '/' && (c < '0' || c > '9')) return false;
    }
    size_t i = 0;
    for (const char* f = pattern; *f != '\0'; ++f) {
        if (*f == '/') {
            if (i < text.size() && text[i] == '/') {
                ++i;
                continue;
            }
            return true;
        }
        // A number.
        size_t k = i;
        int32_t v = 0;
        while (k < text.size() && text[k] != '/') {
            if (k - i >= 9) return false;
            v = v * 10 + (text[k] - '0');
            ++k;
        }
        if (k == i) return true;
        scan.value[scan.count++] = v;
        i = k;
    }
    return true;
}

// Parses one corner in the face's form; false when its numbers are missing.
bool ParseCorner(std::string_view word, CornerForm form, Corner& c) {
    c = Corner{};
    SimpleScan s;
    switch (form) {
    case CornerForm::VertexNormal:
        if (ScanSimple(word, "d//d", s)) {
            c.v = s.value[0];
            c.n = s.value[1];
            return s.count == 2;
        }
        break;
    case CornerForm::VertexTextureNormal:
        if (ScanSimple(word, "d/d/d", s)) {
            c.v = s.value[0];
            c.t = s.value[1];
            c.n = s.value[2];
            return s.count == 3;
        }
        break;
    case CornerForm::VertexTexture:
        if (ScanSimple(word, "d/d", s)) {
            c.v = s.value[0];
            c.t = s.value[1];
            return s.count == 2;
        }
        break;
    case CornerForm::Vertex:
        if (ScanSimple(word, "d", s)) {
            c.v = s.value[0];
            return s.count >= 1;
        }
        break;
    }
    // Signs, other characters or long numbers: the library scanner.
    c = Corner{};
    const std::string text(word);
    char tail = 0;
    switch (form) {
    case CornerForm::VertexNormal:
        return std::sscanf(text.c_str(), "%d//%d", &c.v, &c.n) == 2;
    case CornerForm::VertexTextureNormal:
        return std::sscanf(text.c_str(), "%d/%d/%d", &c.v, &c.t, &c.n) == 3;
    case CornerForm::VertexTexture:
        return std::sscanf(text.c_str(), "%d/%d", &c.v, &c.t) == 2;
    case CornerForm::Vertex:
        return std::sscanf(text.c_str(), "%d%c", &c.v, &tail) >= 1;
    }
    return false;
}

CornerForm FormOf(std::string_view first) {
    if (first.find("//") != std::string_view::npos) return CornerForm::VertexNormal;
    int got = 0;
    SimpleScan s;
    if (ScanSimple(first, "d/d/d", s)) {
        got = s.count;
    } else {
        int a = 0, b = 0, c = 0;
        got = std::sscanf(std::string(first).c_str(), "%d/%d/%d", &a, &b, &c);
    }
    if (got == 3) return CornerForm::VertexTextureNormal;
    if (got == 2) return CornerForm::VertexTexture;
    return CornerForm::Vertex;
}

// Scratch storage of one model read, kept between reads.
struct ReaderScratch {
    struct Line {
        std::string_view keyword, rest;
    };
    std::vector<float> vertices, normals, texcoords;
    std::vector<Line> lines;  // the records the second pass acts on
    // The model's groups by name while it is read, so a file with many
    // groups does not search the list once per group line. Keys view the
    // groups' own names.
    std::unordered_map<std::string_view, ModelGroup*> groups;

    void Reset() {
        // Storage left by an unusually large file is given back.
        constexpr size_t kKeptFloats = 4u * 1024u * 1024u;
        for (std::vector<float>* v : {&vertices, &normals, &texcoords}) {
            if (v->capacity() > kKeptFloats) std::vector<float>().swap(*v);
        }
        if (lines.capacity() > kKeptFloats / 4) std::vector<Line>().swap(lines);
        groups.clear();
        vertices.assign(3, 0.0f);
        normals.assign(3, 0.0f);
        texcoords.assign(2, 0.0f);
        lines.clear();
    }
    // n new zero entries at the end of `v`.
    static float* Append(std::vector<float>& v, size_t n) {
        v.resize(v.size() + n, 0.0f);
        return v.data() + v.size() - n;
    }
};

ReaderScratch& Scratch() {
    static ReaderScratch scratch;
    return scratch;
}

// The group of that name, added when the model has none yet.
ModelGroup* ReaderGroup(Model* model, std::string_view name, ReaderScratch& scratch) {
    const auto found = scratch.groups.find(name);
    if (found != scratch.groups.end()) return found->second;
    ModelGroup* group = PrependGroup(model, std::string(name).c_str());
    scratch.groups.emplace(group->name, group);
    return group;
}

std::string MaterialPath(const Model* model, const char* libraryName) {
    std::string path;
    const size_t slash = model->pathName.rfind('/');
    if (slash != std::string::npos) path = model->pathName.substr(0, slash + 1);
    path += libraryName ? libraryName : "";
    return path;
}

void DecodeMaterialLines(Model* model, TextLines& lines);

// Reads a material library from its file into the model (the file source of
// DecodeModel).
bool LoadMaterialFile(const std::string& path, Model* model, int& error) {
    TextLines lines(LibraryFileBuffer());
    if (!lines.Load(path.c_str())) {
        error = errno;
        return false;
    }
    DecodeMaterialLines(model, lines);
    return true;
}

Model* DecodeAnyModel(TextLines& lines, const std::string& pathName, ModelDialect dialect, bool withFaces,
                      const MaterialSource& materials, ModelReadFailure& failure) {
    const char own = dialect == ModelDialect::Obj ? 'v' : 'q';
    const char other = dialect == ModelDialect::Obj ? 'q' : 'v';

    auto model = std::make_unique<Model>();
    model->pathName = pathName;
    model->hasFaces = withFaces;
    model->materials.resize(1);
    model->materials[0].name = "default";

    // First pass: count, and read the vertex records right away into
    // scratch arrays (entry 0 included), so the second pass only visits the
    // lines it acts on.
    ReaderScratch& scratch = Scratch();
    scratch.Reset();
    ModelGroup* current = ReaderGroup(model.get(), "default", scratch);
    std::string_view keyword, rest;
    while (lines.Next(keyword, rest)) {
        const char c0 = keyword[0];
        if (c0 == own) {
            const char c1 = keyword.size() > 1 ? keyword[1] : '\0';
            if (c1 == '\0') {
                ++model->vertexCount;
                ParseFloats(rest, scratch.Append(scratch.vertices, 3), 3);
            } else if (c1 == 'n') {
                ++model->normalCount;
                ParseFloats(rest, scratch.Append(scratch.normals, 3), 3);
            } else if (c1 == 't') {
                ++model->texcoordCount;
                ParseFloats(rest, scratch.Append(scratch.texcoords, 2), 2);
            } else {
                const std::string word(keyword);
                return Failed(failure, "First Read Unknown \"%s\".\n", word, "unknown record \"" + word + "\"", true);
            }
        } else if (c0 == other) {
            continue;
        } else if (c0 == 'g') {
            current = ReaderGroup(model.get(), GroupName(rest), scratch);
            scratch.lines.push_back({keyword, rest});
        } else if (c0 == 'u') {
            scratch.lines.push_back({keyword, rest});
        } else if (c0 == 'm') {
            model->materialLibrary = FirstWord(rest);
            const std::string path = MaterialPath(model.get(), model->materialLibrary.c_str());
            int error = 0;
            if (!materials || !materials(path, model.get(), error)) {
                return Failed(failure, "Reading material failed: can't open material file \"%s\".\n", path,
                              std::strerror(error));
            }
        } else if (c0 == 'f') {
            const size_t n = CountCorners(rest);
            if (n < 3) continue;  // not a face: skipped in both passes
            const uint32_t tris = n == 3 ? 1 : static_cast<uint32_t>(n - 4);
            const uint32_t quads = n >= 4 ? 1 : 0;
            model->triangleCount += tris;
            model->quadCount += quads;
            current->triangleCount += tris;
            current->quadCount += quads;
            if (withFaces) scratch.lines.push_back({keyword, rest});
        }
    }

    // Entry 0 of every array exists (zero) so index 0 is always readable.
    model->vertices.assign(scratch.vertices.begin(), scratch.vertices.end());
    model->normals.assign(scratch.normals.begin(), scratch.normals.end());
    model->texcoords.assign(scratch.texcoords.begin(), scratch.texcoords.end());
    if (withFaces) {
        model->triangles.assign(static_cast<size_t>(model->triangleCount) + 1, ModelTriangle{});
        model->quads.assign(model->quadCount, ModelQuad{});
        for (ModelGroup* g = model->groups; g != nullptr; g = g->next) {
            g->triangles.assign(g->triangleCount, 0);
            g->quads.assign(g->quadCount, 0);
        }
    }
    for (ModelGroup* g = model->groups; g != nullptr; g = g->next) {
        g->triangleCount = 0;
        g->quadCount = 0;
    }
    const uint32_t triangleTotal = model->triangleCount;
    const uint32_t quadTotal = model->quadCount;
    if (withFaces) {
        model->triangleCount = 0;
        model->quadCount = 0;
    }

    // Second pass: groups, materials and faces, in file order.
    current = scratch.groups.at("default");
    uint32_t currentMaterial = 0;
    CornerWords corners;
    std::array<Corner, kMaxCorners> parsed;
    for (const ReaderScratch::Line& line : scratch.lines) {
        keyword = line.keyword;
        rest = line.rest;
        const char c0 = keyword[0];
        if (c0 == 'g') {
            // Every group line's group was made by the first pass.
            const auto found = scratch.groups.find(GroupName(rest));
            if (found != scratch.groups.end()) {
                found->second->material = currentMaterial;
                current = found->second;
            }
        } else if (c0 == 'u') {
            currentMaterial = FindMaterial(model.get(), FirstWord(rest).c_str());
            current->material = currentMaterial;
        } else if (c0 == 'f' && withFaces) {
            const size_t cornerCount = SplitCorners(rest, corners);
            if (cornerCount < 3) continue;
            const CornerForm form = FormOf(corners[0]);
            for (size_t i = 0; i < cornerCount; ++i) {
                Corner& c = parsed[i];
                if (!ParseCorner(corners[i], form, c) || c.v < 0 || c.n < 0 || c.t < 0 ||
                    static_cast<uint32_t>(c.v) > model->vertexCount ||
                    static_cast<uint32_t>(c.n) > model->normalCount ||
                    static_cast<uint32_t>(c.t) > model->texcoordCount) {
                    return Failed(failure, "Reading Model failed: bad face index in \"%s\".\n", pathName,
                                  "face corner \"" + std::string(corners[i]) + "\" is not a valid index");
                }
            }
            auto addTriangle = [&](const Corner& a, const Corner& b, const Corner& c) {
                if (model->triangleCount >= triangleTotal) return;
                ModelTriangle& t = model->triangles[model->triangleCount];
                const Corner* cs[3] = {&a, &b, &c};
                for (int k = 0; k < 3; ++k) {
                    t.vertex[k] = cs[k]->v;
                    t.normal[k] = cs[k]->n;
                    t.texcoord[k] = cs[k]->t;
                }
                if (current->triangleCount < current->triangles.size()) {
                    current->triangles[current->triangleCount++] = model->triangleCount;
                }
                ++model->triangleCount;
            };
            if (cornerCount == 3) {
                addTriangle(parsed[0], parsed[1], parsed[2]);
                continue;
            }
            if (model->quadCount < quadTotal) {
                ModelQuad& q = model->quads[model->quadCount];
                for (int k = 0; k < 4; ++k) {
                    q.vertex[k] = parsed[k].v;
                    q.normal[k] = parsed[k].n;
                    q.texcoord[k] = parsed[k].t;
                }
                if (current->quadCount < current->quads.size()) {
                    current->quads[current->quadCount++] = model->quadCount;
                }
                ++model->quadCount;
            }
            for (size_t k = 4; k < cornerCount; ++k) {
                addTriangle(parsed[0], parsed[k - 1], parsed[k]);
            }
        }
    }
    ComputeModelBounds(model.get());
    return model.release();
}

Model* ReadAnyModel(const char* path, ModelDialect dialect, bool withFaces) {
    const std::string pathName = path ? path : "";
    TextLines lines(ModelFileBuffer());
    ModelReadFailure failure;
    if (path == nullptr || !lines.Load(path)) {
        const int error = path == nullptr ? ENOENT : errno;
        Failed(failure, "Reading Model failed: can't open data file \"%s\".\n", pathName, std::strerror(error));
        ModelFileFatal(failure);
    }
    Model* model = DecodeAnyModel(lines, pathName, dialect, withFaces, LoadMaterialFile, failure);
    if (model == nullptr) ModelFileFatal(failure);
    return model;
}

}  // namespace

Model* ReadModel(const char* path) { return ReadAnyModel(path, ModelDialect::Obj, true); }
Model* ReadKeyframeModel(const char* path) { return ReadAnyModel(path, ModelDialect::Keyframe, true); }
Model* ReadModelVertices(const char* path) { return ReadAnyModel(path, ModelDialect::Obj, false); }
Model* ReadKeyframeVertices(const char* path) { return ReadAnyModel(path, ModelDialect::Keyframe, false); }

Model* DecodeModel(std::string_view text, const std::string& pathName, ModelDialect dialect, bool withFaces,
                   const MaterialSource& materials, ModelReadFailure& failure) {
    TextLines lines(text);
    return DecodeAnyModel(lines, pathName, dialect, withFaces, materials, failure);
}

void ReadMaterialLibrary(Model* model, const char* libraryName) {
    if (model == nullptr) return;
    const std::string path = MaterialPath(model, libraryName);
    int error = 0;
    if (!LoadMaterialFile(path, model, error)) {
        ModelReadFailure failure;
        Failed(failure, "Reading material failed: can't open material file \"%s\".\n", path, std::strerror(error));
        ModelFileFatal(failure);
    }
}

void DecodeMaterialLibrary(Model* model, std::string_view text) {
    if (model == nullptr) return;
    TextLines lines(text);
    DecodeMaterialLines(model, lines);
}

namespace {
void DecodeMaterialLines(Model* model, TextLines& lines) {
    std::string_view keyword, rest;
    uint32_t count = 1;
    while (lines.Next(keyword, rest)) {
        if (keyword[0] == 'n') ++count;
    }
    model->materials.assign(count, ModelMaterial{});
    model->materials[0].name = "default";
    model->materialCount = count;

    lines.Rewind();
    uint32_t current = 0;
    while (lines.Next(keyword, rest)) {
        ModelMaterial& m = model->materials[current];
        const char c1 = keyword.size() > 1 ? keyword[1] : '\0';
        if (keyword[0] == 'n') {
            if (current + 1 < count) {
                ++current;
                model->materials[current].name = FirstWord(rest);
            }
        } else if (keyword[0] == 'K' && (c1 == 'd' || c1 == 'a' || c1 == 's')) {
            float rgb[3] = {0, 0, 0};
            ParseFloats(rest, rgb, 3);
            std::array<float, 4>& target = c1 == 'd' ? m.diffuse : c1 == 'a' ? m.ambient : m.specular;
            target[0] = rgb[0];
            target[1] = rgb[1];
            target[2] = rgb[2];
        } else if (keyword[0] == 'N') {
            float value = 0.0f;
            ParseFloats(rest, &value, 1);
            m.shininess = value * 0.001f * 128.0f;
        }
    }
}
}  // namespace

ModelGroup* FindGroup(Model* model, const char* name) {
    if (model == nullptr || name == nullptr) return nullptr;
    for (ModelGroup* g = model->groups; g != nullptr; g = g->next) {
        if (g->name == name) return g;
    }
    return nullptr;
}

ModelGroup* AddGroup(Model* model, const char* name) {
    if (model == nullptr) return nullptr;
    if (ModelGroup* found = FindGroup(model, name ? name : "")) return found;
    return PrependGroup(model, name ? name : "");
}

uint32_t FindMaterial(Model* model, const char* name) {
    if (model == nullptr) return 0;
    for (size_t i = 0; i < model->materials.size(); ++i) {
        if (name != nullptr && model->materials[i].name == name) return static_cast<uint32_t>(i);
    }
    std::printf("material cannot be found  \"%s\".\n", name ? name : "");
    return 0;
}

void ComputeModelBounds(Model* model) {
    if (model == nullptr) return;
    ModelBox box;
    if (model->vertexCount > 0) {
        const float* v = &model->vertices[3];
        box.minX = box.maxX = v[0];
        box.minY = box.maxY = v[1];
        box.minZ = box.maxZ = v[2];
        for (uint32_t i = 1; i <= model->vertexCount; ++i) {
            const float* p = &model->vertices[static_cast<size_t>(i) * 3];
            box.minX = std::min(box.minX, p[0]);
            box.maxX = std::max(box.maxX, p[0]);
            box.minY = std::min(box.minY, p[1]);
            box.maxY = std::max(box.maxY, p[1]);
            box.minZ = std::min(box.minZ, p[2]);
            box.maxZ = std::max(box.maxZ, p[2]);
        }
        box.centreX = (box.minX + box.maxX) / 2.0f;
        box.centreY = (box.minY + box.maxY) / 2.0f;
        box.centreZ = (box.minZ + box.maxZ) / 2.0f;
        const float dx = box.maxX - box.minX, dy = box.maxY - box.minY, dz = box.maxZ - box.minZ;
        box.radius = std::sqrt(dx * dx + dy * dy + dz * dz) / 2.0f;
    }
    model->bounds = box;
    model->sphere.centre[0] = box.centreX;
    model->sphere.centre[1] = box.centreY;
    model->sphere.centre[2] = box.centreZ;
    model->sphere.radius = box.radius;
}

void FreeModel(Model* model) { delete model; }

void SetModelPosition(Model* model, float x, float y, float z) {
    if (model == nullptr) return;
    model->positionX = x;
    model->positionY = y;
    model->positionZ = z;
}

int AssignGroupTextures(Model* model, const TextureId* ids, int count) {
    if (model == nullptr) return 1;
    int index = count - 1;
    for (ModelGroup* g = model->groups; g != nullptr; g = g->next, --index) {
        g->texture = (index >= 0 && ids != nullptr) ? ids[index] : 0;
    }
    return 1;
}

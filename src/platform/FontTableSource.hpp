#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

typedef struct hb_face_t hb_face_t;
typedef struct hb_blob_t hb_blob_t;

namespace glyphmere {

// The tables of one face of an sfnt file, collection or WOFF file, read on demand with pread and
// kept for the source's lifetime: a HarfBuzz face over them maps nothing, so many faces
// can be read on many threads without contending for the address space. Files that are
// not plain sfnt data fall back to HarfBuzz's own loading of the whole file, WOFF 2 files to
// the data they decode to.
class FontTableSource {
public:
    FontTableSource(const std::filesystem::path& path, int faceIndex);
    ~FontTableSource();
    FontTableSource(const FontTableSource&) = delete;
    FontTableSource& operator=(const FontTableSource&) = delete;

    // The HarfBuzz face over the tables (owned by the source), or nullptr when the file
    // could not be read as a font.
    hb_face_t* face() const { return face_; }
    // The sorted tags of the face's tables.
    const std::vector<std::uint32_t>& tags() const { return tags_; }
    // A table's bytes (valid for the source's lifetime); nothing when absent or unreadable.
    std::optional<std::string_view> table(std::uint32_t tag);

private:
    struct Record {
        std::uint32_t offset = 0, stored = 0, length = 0;  // stored < length: zlib data (WOFF)
    };
    static hb_blob_t* referenceTable(hb_face_t* face, std::uint32_t tag, void* source);
    hb_blob_t* load(std::uint32_t tag);
    bool readDirectory(int faceIndex);

    int fd_ = -1;
    hb_face_t* face_ = nullptr;
    std::vector<std::uint32_t> tags_;
    std::map<std::uint32_t, Record> records_;
    std::mutex mutex_;
    std::map<std::uint32_t, hb_blob_t*> loaded_;
};

}  // namespace glyphmere

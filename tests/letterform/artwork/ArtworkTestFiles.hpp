/*
 * Builds test files in memory as byte strings, along with the pictures that go into them; nothing
 * is written to disk. The ZIP path writes each entry's local header and data while collecting its
 * directory record, then appends the directory and the end record, using a caller's override in
 * place of the computed value where one is given. The PNG path writes its chunks by hand around a
 * zlib stream. Pictures are drawn with Cairo and encoded through gdk-pixbuf or ImageDecoding.
 */
#pragma once
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <zlib.h>

#include <algorithm>
#include <string_view>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ImageDecoding.hpp"
#include "platform/RasterImage.hpp"

// Small artwork files made by the tests: synthetic ZIP archives with every field open to
// change, hand-written PNGs of any declared size, and pictures drawn with Cairo.
namespace glyphmere::test::artwork {

inline void putU16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

// Low half first, low byte first within it: 0x04034B50 comes out as the bytes 50 4B 03 04.
inline void putU32(std::string& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// ZIP and PNG use the same CRC-32, so both writers call this.
inline std::uint32_t crcOf(const std::string& bytes) {
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Raw deflate (no zlib header or trailer) of the bytes.
inline std::string rawDeflate(const std::string& bytes) {
    z_stream stream{};
    // Negative window bits ask zlib for a bare deflate stream, which is what ZIP method 8 holds.
    deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. Its upper bound leaves room for one Z_FINISH call
    // to do the whole job without a loop; the resize below cuts off the unused tail.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// An override changes what is declared and leaves the stored bytes alone. It goes into the local
// header as well as the directory record, so the two still agree; badLocalSignature alone affects
// just the local header.
struct ZipEntry {
    std::string name;
    std::string data;
    bool deflated = false;
    // Overrides of what the central directory declares.
    std::optional<std::uint32_t> declaredSize = std::nullopt;
    std::optional<std::uint32_t> declaredCrc = std::nullopt;
    // Does not choose the compression: method 8 with deflated false declares deflate over plain
    // bytes.
    std::optional<std::uint16_t> method = std::nullopt;
    std::uint16_t flags = 0;
    bool badLocalSignature = false;
};

// Fields of the end record. One left unset is computed from the archive actually built.
struct ZipEnd {
    std::optional<std::uint16_t> disk = std::nullopt;
    std::optional<std::uint16_t> directoryDisk = std::nullopt;
    std::optional<std::uint16_t> entriesHere = std::nullopt;
    std::optional<std::uint16_t> total = std::nullopt;
    std::optional<std::uint32_t> directoryOffset = std::nullopt;
    std::string comment = {};
};

// Local headers with their data, the central directory, the end record.
inline std::string zipArchive(const std::vector<ZipEntry>& entries, const ZipEnd& end = {}) {
    std::string out, directory;
    for (const ZipEntry& entry : entries) {
        const std::string stored = entry.deflated ? rawDeflate(entry.data) : entry.data;
        // Taken before the header is appended, so it is the position where this entry's local
        // header starts.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint16_t method = entry.method.value_or(entry.deflated ? 8 : 0);
        const std::uint32_t crc = entry.declaredCrc.value_or(crcOf(entry.data));
        const std::uint32_t size = entry.declaredSize.value_or(static_cast<std::uint32_t>(entry.data.size()));
        putU32(out, entry.badLocalSignature ? 0x04034B51 : 0x04034B50);
        putU16(out, 20);
        putU16(out, entry.flags);
        putU16(out, method);
        putU32(out, 0);
        putU32(out, crc);
        // The compressed size is the real one even when declaredSize is set, so a reader can still
        // step over the data.
        putU32(out, static_cast<std::uint32_t>(stored.size()));
        putU32(out, size);
        putU16(out, static_cast<std::uint32_t>(entry.name.size()));
        putU16(out, 0);
        out += entry.name;
        out += stored;

        putU32(directory, 0x02014B50);
        putU16(directory, 20);
        putU16(directory, 20);
        putU16(directory, entry.flags);
        putU16(directory, method);
        putU32(directory, 0);
        putU32(directory, crc);
        putU32(directory, static_cast<std::uint32_t>(stored.size()));
        putU32(directory, size);
        putU16(directory, static_cast<std::uint32_t>(entry.name.size()));
        // No extra field, no comment, disk 0 and no attributes, then the offset that leads back to
        // the local header.
        putU16(directory, 0);
        putU16(directory, 0);
        putU16(directory, 0);
        putU16(directory, 0);
        putU32(directory, 0);
        putU32(directory, offset);
        directory += entry.name;
    }
    // Must be read before the directory is appended, while the size of out is still the
    // directory's start. An override changes the declared offset and does not move the directory.
    const std::uint32_t directoryOffset =
        end.directoryOffset.value_or(static_cast<std::uint32_t>(out.size()));
    out += directory;
    const auto count = static_cast<std::uint16_t>(entries.size());
    putU32(out, 0x06054B50);
    putU16(out, end.disk.value_or(0));
    putU16(out, end.directoryDisk.value_or(0));
    // Falls back to total before the real count, so setting total to 5 alone declares 5 in both
    // fields.
    putU16(out, end.entriesHere.value_or(end.total.value_or(count)));
    putU16(out, end.total.value_or(count));
    putU32(out, static_cast<std::uint32_t>(directory.size()));
    putU32(out, directoryOffset);
    putU16(out, static_cast<std::uint32_t>(end.comment.size()));
    out += end.comment;
    return out;
}

inline void putU32BigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

// The length counts the data alone, while the CRC covers the type and the data.
inline void pngChunk(std::string& out, const std::string& type, const std::string& data) {
    putU32BigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    putU32BigEndian(out, crcOf(body));
}

// An 8-bit grey PNG of the declared size, every pixel `grey`, its rows deflated one by one.
inline std::string greyPng(std::uint32_t width, std::uint32_t height, unsigned char grey = 0) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    putU32BigEndian(header, width);
    putU32BigEndian(header, height);
    // The explicit length keeps the zero bytes, at which a plain literal would end. They mean 8
    // bits per sample, greyscale, and the standard compression, filter and no interlacing.
    header += std::string("\x08\x00\x00\x00\x00", 5);
    pngChunk(out, "IHDR", header);

    z_stream stream{};
    deflateInit(&stream, 1);
    // Each PNG row starts with a filter byte, 0 for none, so a width of 100 takes 101 bytes. The
    // same row is fed in every time, so memory does not grow with the declared height.
    std::string row(width + 1, static_cast<char>(grey));
    row[0] = 0;
    std::string compressed;
    std::vector<unsigned char> buffer(1 << 16);
    // Runs one round more than there are rows; the extra round has no input and finishes the
    // stream.
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef*>(last ? nullptr : row.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A completely filled buffer may mean that more output is waiting, so it is drained until
        // some room is left over.
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    pngChunk(out, "IDAT", compressed);
    pngChunk(out, "IEND", "");
    return out;
}

// A picture whose left `inkColumns` columns are black and the rest white, both opaque.
inline RasterImage halfInked(int width, int height, int inkColumns) {
    RasterImage image = RasterImage::blank(width, height);
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, inkColumns, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    return image;
}

// The image as an RGBA pixbuf (colours divided by alpha again).
inline GdkPixbuf* pixbufOf(const RasterImage& image) {
    // The caller owns the result and must unref it.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.width(), image.height());
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Rows may be padded, so they are addressed by rowstride and not by width times 4.
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t word = image.pixel(x, y), a = word >> 24;
            guchar* out = pixels + y * rowstride + x * 4;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t value = word >> (16 - 8 * c) & 0xFF;
                // Rounds to nearest: value 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0
                // has no colour to recover and would divide by zero, so it gives black.
                out[c] = static_cast<guchar>(a ? std::min<std::uint32_t>(255, (value * 255 + a / 2) / a) : 0);
            }
            out[3] = static_cast<guchar>(a);
        }
    return pixbuf;
}

// The image encoded by gdk-pixbuf ("jpeg", "tiff", "png").
inline std::string pixbufBytes(const RasterImage& image, const char* type) {
    GdkPixbuf* pixbuf = pixbufOf(image);
    // JPEG has no alpha, so the picture is first laid over white; transparent areas then come out
    // as paper.
    if (std::string_view(type) == "jpeg") {
        GdkPixbuf* opaque = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, image.width(), image.height());
        gdk_pixbuf_fill(opaque, 0xFFFFFFFF);
        gdk_pixbuf_composite(pixbuf, opaque, 0, 0, image.width(), image.height(), 0, 0, 1, 1,
                             GDK_INTERP_NEAREST, 255);
        g_object_unref(pixbuf);
        pixbuf = opaque;
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, nullptr, nullptr);
    // Copied by length because the encoded bytes contain zeros; the buffer belongs to the caller
    // and is freed afterwards.
    std::string bytes(buffer, size);
    g_free(buffer);
    g_object_unref(pixbuf);
    return bytes;
}

inline std::string pngOf(const RasterImage& image) {
    return ImageDecoding::pngData(image).value_or(std::string());
}

// Whether the pixel is dark (each colour channel below a quarter).
inline bool dark(const RasterImage& image, int x, int y) {
    // A channel of 63 passes and 64 does not. Alpha is ignored, so a fully transparent pixel,
    // stored as 0, counts as dark.
    const std::uint32_t word = image.pixel(x, y);
    return (word >> 16 & 0xFF) < 64 && (word >> 8 & 0xFF) < 64 && (word & 0xFF) < 64;
}

}  // namespace glyphmere::test::artwork

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/BigEndianWriter.hpp"

// The fields of an sfnt table or record, written and read through one list of them. A
// fields struct names each field once, in file order, in a static member
//     template <class Io, class Self> static void fields(Io& io, Self& f) { io(f.version); … }
// which the writer runs over a const struct and the reader over one it fills, so a field's
// place in the file is stated in one spot only.
namespace glyphmere::VuveZirTrueTypeExporter {

// A four-letter tag as its bytes.
using Tag = std::array<char, 4>;
constexpr Tag tag(const char (&text)[5]) {
    return {text[0], text[1], text[2], text[3]};
}
// The first four bytes of the text, filled up with spaces.
inline Tag tagOf(std::string_view text) {
    Tag result{' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < result.size() && i < text.size(); ++i) result[i] = text[i];
    return result;
}
inline std::string tagText(const Tag& value) {
    return std::string(value.begin(), value.end());
}

// A record whose fields() names its fields for the Io.
template <class T, class Io>
concept FieldRecord = requires(Io& io, T& record) {
    T::fields(io, record);
};

// Appends each field it is given, big-endian.
class FieldWriter {
public:
    explicit FieldWriter(BigEndianWriter& out) : out_(out) {}
    void operator()(std::uint8_t value) { out_.uint8(value); }
    void operator()(std::uint16_t value) { out_.uint16(value); }
    void operator()(std::int16_t value) { out_.int16(value); }
    void operator()(std::uint32_t value) { out_.uint32(value); }
    void operator()(std::uint64_t value) {
        out_.uint32(static_cast<std::uint32_t>(value >> 32));
        out_.uint32(static_cast<std::uint32_t>(value));
    }
    void operator()(const Tag& value) {
        for (char c : value) out_.uint8(static_cast<std::uint8_t>(c));
    }
    template <class T, std::size_t N>
    void operator()(const std::array<T, N>& values) {
        for (const T& value : values) (*this)(value);
    }
    template <FieldRecord<FieldWriter> T>
    void operator()(const T& record) {
        T::fields(*this, record);
    }

private:
    BigEndianWriter& out_;
};

// Fills each field it is given from the bytes, from an offset on; a field that does not fit
// is left as it is and makes the whole read fail.
class FieldReader {
public:
    FieldReader(std::span<const std::uint8_t> bytes, std::size_t offset) : bytes_(bytes), at_(offset) {}
    void operator()(std::uint8_t& value) { value = static_cast<std::uint8_t>(next(1).value_or(value)); }
    void operator()(std::uint16_t& value) { value = static_cast<std::uint16_t>(next(2).value_or(value)); }
    void operator()(std::int16_t& value) {
        if (auto bits = next(2)) value = static_cast<std::int16_t>(static_cast<std::uint16_t>(*bits));
    }
    void operator()(std::uint32_t& value) { value = static_cast<std::uint32_t>(next(4).value_or(value)); }
    void operator()(std::uint64_t& value) { value = next(8).value_or(value); }
    void operator()(Tag& value) {
        for (char& c : value) c = static_cast<char>(next(1).value_or(static_cast<unsigned char>(c)));
    }
    template <class T, std::size_t N>
    void operator()(std::array<T, N>& values) {
        for (T& value : values) (*this)(value);
    }
    template <FieldRecord<FieldReader> T>
    void operator()(T& record) {
        T::fields(*this, record);
    }

    bool ok() const { return ok_; }
    // Where the next field would start.
    std::size_t offset() const { return at_; }

private:
    std::optional<std::uint64_t> next(std::size_t size) {
        if (!ok_ || at_ > bytes_.size() || bytes_.size() - at_ < size) {
            ok_ = false;
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) value = value << 8 | bytes_[at_ + i];
        at_ += size;
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
    bool ok_ = true;
};

// Counts the bytes of the fields it is given and notes where one chosen field starts.
class FieldMeasure {
public:
    explicit FieldMeasure(const void* wanted = nullptr) : wanted_(wanted) {}
    template <class T>
    void operator()(const T& value) {
        if (static_cast<const void*>(&value) == wanted_) found_ = size_;
        if constexpr (std::is_same_v<T, Tag> || std::is_arithmetic_v<T>) {
            size_ += sizeof(T);
        } else if constexpr (FieldRecord<const T, FieldMeasure>) {
            T::fields(*this, value);
        } else {
            for (const auto& element : value) (*this)(element);
        }
    }
    std::size_t size() const { return size_; }
    std::optional<std::size_t> found() const { return found_; }

private:
    const void* wanted_;
    std::size_t size_ = 0;
    std::optional<std::size_t> found_;
};

template <class Fields>
void writeFields(BigEndianWriter& out, const Fields& fields) {
    FieldWriter io(out);
    Fields::fields(io, fields);
}

template <class Fields>
Bytes fieldBytes(const Fields& fields) {
    BigEndianWriter out;
    writeFields(out, fields);
    return out.take();
}

// The fields at the offset, or nothing when they do not all fit.
template <class Fields>
std::optional<Fields> readFields(std::span<const std::uint8_t> bytes, std::size_t offset = 0) {
    Fields fields{};
    FieldReader io(bytes, offset);
    Fields::fields(io, fields);
    if (!io.ok()) return std::nullopt;
    return fields;
}

// The size of the fields in the file.
template <class Fields>
std::size_t fieldsSize() {
    const Fields probe{};
    FieldMeasure io;
    Fields::fields(io, probe);
    return io.size();
}

// Where a field starts in its struct's bytes.
template <class Fields, class Member>
std::size_t fieldOffset(Member Fields::*member) {
    const Fields probe{};
    FieldMeasure io(&(probe.*member));
    Fields::fields(io, probe);
    return io.found().value_or(io.size());
}

}  // namespace glyphmere::VuveZirTrueTypeExporter

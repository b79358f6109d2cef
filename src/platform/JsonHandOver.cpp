/*
 * Parses JSON from memory or from a file while giving chosen values away instead of keeping them
 * in the tree. The SAX parser calls the builder for each value, and the builder asks handOver, by
 * path, whether a value below the root goes to take or into its container. Open containers wait on
 * a stack of frames, and path_ follows the same nesting. A container is asked about when it opens
 * but delivered when it closes, so its children come first. A stop request and a syntax error both
 * end the parse, and parseHandingOver tells them apart afterwards.
 */
#include "platform/JsonHandOver.hpp"

#include <istream>
#include <streambuf>

namespace glyphmere::JsonCoding {

namespace {

// A tree builder for nlohmann's SAX parser that hands the values handOver accepts to take.
class HandingOverBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Keeps references only, so the two functions and the stop token must outlive the builder.
    HandingOverBuilder(const std::function<bool(const Path&)>& handOver,
                       const std::function<void(const Path&, Json&&)>& take, const std::stop_token& stop)
        : handOver_(handOver), take_(take), stop_(stop) {}

    bool null() { return going() && scalar(Json(nullptr)); }
    bool boolean(bool value) { return going() && scalar(Json(value)); }
    bool number_integer(number_integer_t value) { return going() && scalar(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return going() && scalar(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return going() && scalar(Json(value)); }
    bool string(string_t& value) { return going() && scalar(Json(std::move(value))); }
    bool binary(binary_t& value) { return going() && scalar(Json::binary(value)); }
    bool start_object(std::size_t) { return going() && open(Json::object()); }
    bool start_array(std::size_t) { return going() && open(Json::array()); }
    bool end_object() { return going() && close(); }
    bool end_array() { return going() && close(); }
    // Kept in the object's frame until the value arrives, since nextStep and deliver both need it.
    bool key(string_t& value) {
        frames_.back().key = value;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        errorByte_ = position;
        return false;
    }

    std::size_t errorByte() const { return errorByte_; }
    bool stopped() const { return stopped_; }
    Json& result() { return root_; }

private:
    // Remembers the stop, because returning false to the parser looks the same as a syntax error.
    bool going() {
        stopped_ = stop_.stop_requested();
        return !stopped_;
    }

    // A container still being read. handedOver holds the answer given at its opening, and count is
    // the index of the next element.
    struct Frame {
        Json value;
        bool handedOver = false;
        std::string key;  // of the member being read, in an object
        std::size_t count = 0;
    };

    PathStep nextStep() const {
        if (frames_.empty()) return {};
        const Frame& parent = frames_.back();
        if (parent.value.is_object()) return PathStep{true, parent.key, 0};
        return PathStep{false, {}, parent.count};
    }

    // A scalar at the root becomes the result without handOver being asked.
    bool scalar(Json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return true;
        }
        // The step stays on the path until after deliver, so take sees the full path of the value.
        path_.push_back(nextStep());
        const bool handed = handOver_(path_);
        deliver(std::move(value), handed);
        path_.pop_back();
        return true;
    }

    // Leaves its step on path_ for the children to extend; close removes it. The root has no step,
    // so neither method touches the path for it.
    bool open(Json container) {
        bool handed = false;
        if (!frames_.empty()) {
            path_.push_back(nextStep());
            handed = handOver_(path_);
        }
        frames_.push_back(Frame{std::move(container), handed, {}, 0});
        return true;
    }

    bool close() {
        // Moved out and popped first, so that frames_.back() in deliver is the parent and not this
        // container.
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        if (frames_.empty()) {
            root_ = std::move(frame.value);
            return true;
        }
        deliver(std::move(frame.value), frame.handedOver);
        path_.pop_back();
        return true;
    }

    // Gives a complete value (its step last in path_) to take or to its container.
    void deliver(Json value, bool handed) {
        Frame& parent = frames_.back();
        // Counts handed-over elements too, so an index is the position in the source: in [a, b, c]
        // with b handed over, c has path index 2 although it lands at 1 in the kept array.
        ++parent.count;
        if (handed) {
            take_(path_, std::move(value));
        } else if (parent.value.is_object()) {
            // A repeated key overwrites the earlier value: {"a":1,"a":2} keeps 2. Handed-over
            // duplicates each reach take.
            parent.value.get_ref<Json::object_t&>()[parent.key] = std::move(value);
        } else {
            parent.value.get_ref<Json::array_t&>().push_back(std::move(value));
        }
    }

    const std::function<bool(const Path&)>& handOver_;
    const std::function<void(const Path&, Json&&)>& take_;
    const std::stop_token& stop_;
    bool stopped_ = false;
    std::vector<Frame> frames_;
    Path path_;
    Json root_;
    std::size_t errorByte_ = 0;
};

// The pieces of a file as a stream buffer, which nlohmann's parser reads a byte at a time.
class FileBuffer : public std::streambuf {
public:
    explicit FileBuffer(GlyphmereInputFile::Reader& file) : file_(file), buffer_(pieceSize) {}

protected:
    // Called when the current piece is used up; a read of zero bytes means the end of the file.
    int_type underflow() override {
        const std::size_t got = file_.next(buffer_.data(), buffer_.size());
        if (got == 0) return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        // to_int_type keeps a 0xFF byte distinct from eof, which a plain conversion of a negative
        // char would not.
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    static constexpr std::size_t pieceSize = 256 * 1024;
    GlyphmereInputFile::Reader& file_;
    std::vector<char> buffer_;
};

}  // namespace

Json parseHandingOver(Input input, const std::string& whatIsRead,
                      const std::function<bool(const Path&)>& handOver,
                      const std::function<void(const Path&, Json&&)>& take, std::stop_token stop) {
    HandingOverBuilder builder(handOver, take, stop);
    bool parsed = false;
    if (input.file()) {
        FileBuffer buffer(*input.file());
        std::istream stream(&buffer);
        parsed = Json::sax_parse(stream, &builder);
    } else {
        parsed = Json::sax_parse(input.bytes().begin(), input.bytes().end(), &builder);
    }
    if (!parsed) {
        // Checked first, since after a stop no error position was recorded and the text may be
        // valid.
        if (builder.stopped()) throw Cancelled();
        throw Error(ErrorDomain::json, "The " + whatIsRead + " is not valid JSON (at byte " +
                                           std::to_string(builder.errorByte()) + ").");
    }
    // result() returns a reference, so without the move the whole tree would be copied.
    // Handed-over values are absent from it.
    return std::move(builder.result());
}

}  // namespace glyphmere::JsonCoding

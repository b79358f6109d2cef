/*
 * Puts bytes on the clipboard under one MIME type and reads them back asynchronously. A read opens
 * a stream, then next collects it chunk by chunk until the stream ends, fails or reaches
 * readLimit, and finish hands over the result. The shared ClipboardRead carries the state between
 * callbacks.
 */
#include "letterform/views/VuveZirClipboardPasteboard.hpp"

#include <memory>
#include <utility>

namespace glyphmere {
namespace {

constexpr gsize chunkSize = 64 * 1024;

// One read of the clipboard's stream, kept alive by the callbacks that continue it.
struct ClipboardRead : std::enable_shared_from_this<ClipboardRead> {
    Glib::RefPtr<Gio::InputStream> stream;
    std::string bytes;
    std::function<void(std::optional<std::string>)> done;

    // Must run once per read: done is emptied here, and calling an empty std::function throws. The
    // close callback holds the last reference until the stream is closed.
    void finish(std::optional<std::string> result) {
        if (stream) stream->close_async([keep = shared_from_this()](Glib::RefPtr<Gio::AsyncResult>&) {});
        auto callback = std::exchange(done, nullptr);
        callback(std::move(result));
    }

    void next() {
        // Asks for no more than the room left below the limit. next runs only while bytes is below
        // it, so the request is never 0, which would look like the end of the stream.
        const gsize wanted = std::min(chunkSize, VuveZirVectorPasteboard::readLimit - bytes.size());
        stream->read_bytes_async(wanted, [self = shared_from_this()](Glib::RefPtr<Gio::AsyncResult>& result) {
            Glib::RefPtr<Glib::Bytes> chunk;
            try {
                chunk = self->stream->read_bytes_finish(result);
            } catch (const Glib::Error&) {
                self->finish(std::nullopt);  // the owner went away mid-read: nothing to paste
                return;
            }
            gsize size = 0;
            const auto* data = chunk ? static_cast<const char*>(chunk->get_data(size)) : nullptr;
            // An empty chunk marks the end. A stream with no data therefore yields an empty
            // string, not nullopt.
            if (size == 0) {
                self->finish(std::move(self->bytes));
                return;
            }
            self->bytes.append(data, size);
            if (self->bytes.size() >= VuveZirVectorPasteboard::readLimit) {
                self->finish(std::move(self->bytes));
                return;
            }
            self->next();
        });
    }
};

}  // namespace

// A null clipboard selects the default display's, so a display must be open then.
VuveZirClipboardPasteboard::VuveZirClipboardPasteboard(Glib::RefPtr<Gdk::Clipboard> clipboard)
    : clipboard_(clipboard ? std::move(clipboard) : Gdk::Display::get_default()->get_clipboard()) {}

void VuveZirClipboardPasteboard::write(const std::string& bytes) {
    auto data = Glib::Bytes::create(bytes.data(), bytes.size());
    clipboard_->set_content(Gdk::ContentProvider::create(mimeType, data));
}

void VuveZirClipboardPasteboard::read(std::function<void(std::optional<std::string>)> done) {
    auto reading = std::make_shared<ClipboardRead>();
    reading->done = std::move(done);
    // The callback holds its own reference to the clipboard and does not capture this, so the read
    // does not depend on the pasteboard object staying alive.
    clipboard_->read_async({mimeType}, Glib::PRIORITY_DEFAULT,
                           [reading, clipboard = clipboard_](Glib::RefPtr<Gio::AsyncResult>& result) {
                               Glib::ustring type;
                               try {
                                   reading->stream = clipboard->read_finish(result, type);
                               } catch (const Glib::Error&) {
                                   reading->finish(std::nullopt);  // the clipboard holds no contours
                                   return;
                               }
                               if (!reading->stream) {
                                   reading->finish(std::nullopt);
                                   return;
                               }
                               reading->next();
                           });
}

}  // namespace glyphmere
